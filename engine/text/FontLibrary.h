#pragma once
// The fonts of the game's nine languages, opened from the system font packages, and the
// choice of font for each stretch of a text.
//
//   Latin and Vietnamese   DejaVu Sans (regular and bold)      fonts-dejavu-core
//   Korean, Chinese, Japanese  WenQuanYi Micro Hei (.ttc, face 0)  fonts-wqy-microhei
//   Hindi (Devanagari)     Lohit Devanagari                     fonts-lohit-deva
//
// A text is cut into pieces of one script each; blanks, digits and punctuation go with the
// script around them, so "레벨 3" stays one piece. A font that cannot be opened is reported
// once, naming its file, and DejaVu Sans draws in its place (boxes instead of nothing).
// Each piece is measured and drawn with its script set for the shaper: Devanagari conjuncts
// and vowel signs only come out right with the script given.
//
// Sizes are in pixels per em. Fonts are opened per size on demand and the least recently
// used ones closed again.
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/LruCache.h"

class FontLibrary {
 public:
  enum class Face { Latin, Cjk, Devanagari };
  static constexpr int kFaceCount = 3;
  // Script of a piece of text: decides the face and the shaper's script tag.
  enum class Script { Latin, Hangul, Han, Devanagari };

  struct Piece {
    Script script = Script::Latin;
    size_t begin = 0;  // byte range in the text
    size_t end = 0;
    bool operator==(const Piece&) const = default;
  };
  struct Metrics {
    int ascent = 0;  // pixels above the baseline
    int descent = 0;  // pixels below it (positive)
    int height = 0;  // of a drawn line of text
    int lineSkip = 0;  // baseline to baseline
  };

  static FontLibrary& Instance();

  // The script a character asks for; nullopt for the neutral ones that follow their
  // neighbours (blanks, digits, punctuation, combining marks).
  static std::optional<Script> ScriptOf(char32_t c);
  static Face FaceOf(Script script);
  static const char* ScriptTag(Script script);  // ISO 15924, as the shaper wants it
  static const char* FaceName(Face face);
  // Pieces by character classes only (no font needed).
  static std::vector<Piece> SplitByScript(std::string_view text);
  // The same, then a neutral character the piece's font lacks moves to a Latin piece.
  std::vector<Piece> SplitForDrawing(std::string_view text, bool bold);

  // Installed locations; SetFontPath overrides them (settings, tests).
  static std::filesystem::path DefaultPath(Face face, bool bold);
  void SetFontPath(Face face, bool bold, std::filesystem::path path);
  std::filesystem::path FontPath(Face face, bool bold) const;

  // The face that actually draws `face` (Latin when its own font is missing).
  Face Resolve(Face face, bool bold);
  // Nullptr only when not even the Latin font can be opened.
  TTF_Font* Font(Script script, bool bold, int pixelSize);
  Metrics GetMetrics(Script script, bool bold, int pixelSize);
  int MeasureWidth(Script script, bool bold, int pixelSize, std::string_view text);
  // The characters of `text` in `color`, straight alpha; the caller frees it. Nullptr for
  // empty text or without a font.
  SDL_Surface* Render(Script script, bool bold, int pixelSize, std::string_view text, Color color);

  // Closes every font and forgets failed opens (after SetFontPath, and in tests).
  void Reset();

  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;
  static constexpr size_t kOpenFontLimit = 48;

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

 private:
  FontLibrary();
  struct Key {
    int face;
    bool bold;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return static_cast<size_t>(k.size) * 8u + static_cast<size_t>(k.face) * 2u + (k.bold ? 1u : 0u); }
  };
  struct FontCloser {
    void operator()(TTF_Font* f) const;
  };
  using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;
  // Opens the file of (face, bold) at a size; nullptr (reported once) when it fails.
  TTF_Font* OpenExact(Face face, bool bold, int pixelSize);
  static size_t Slot(Face face, bool bold) { return static_cast<size_t>(face) * 2u + (bold ? 1u : 0u); }

  bool ttfStarted = false;
  std::array<std::filesystem::path, kFaceCount * 2> paths;
  std::array<bool, kFaceCount * 2> failed{};
  LruCache<Key, FontHandle, KeyHash> fonts{kOpenFontLimit};
};
