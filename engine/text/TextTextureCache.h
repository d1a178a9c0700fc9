#pragma once
// Rasterised pieces of text, kept as textures so a label that does not change is drawn
// without touching the font renderer. Keyed by the characters, script, weight, size and
// colour (opacity is applied when drawing, so fades reuse the same texture); the least
// recently drawn pieces go once the byte budget is spent.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LruCache.h"

class TextTextureCache {
 public:
  struct Key {
    std::string text;
    FontLibrary::Script script = FontLibrary::Script::Latin;
    bool bold = false;
    int pixelSize = 0;
    uint32_t rgb = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  static constexpr size_t kDefaultBudgetBytes = 48u << 20;

  static TextTextureCache& Instance();

  // The texture of a piece of text; empty before Graphics is initialised or for text
  // that draws nothing.
  Texture Get(const std::string& text, FontLibrary::Script script, bool bold, int pixelSize, Color color);

  void SetBudget(size_t bytes) { cache.SetCapacity(bytes); }
  void Clear() { cache.Clear(); }
  size_t Size() const { return cache.Size(); }
  size_t Bytes() const { return cache.TotalCost(); }
  uint64_t Hits() const { return hits; }
  uint64_t Misses() const { return misses; }

  static uint32_t PackRgb(Color c);

 private:
  TextTextureCache() = default;
  LruCache<Key, Texture, KeyHash> cache{kDefaultBudgetBytes};
  uint64_t hits = 0;
  uint64_t misses = 0;
};
