/*
 * Hands out textures for pieces of text, rasterising a piece only when no usable one is cached.
 * Get looks up the key, renders the piece on a miss, and stores the result with its size in bytes
 * as cost.
 */
#include "engine/text/TextTextureCache.h"

#include <SDL.h>

#include <cmath>
#include <functional>

#include "engine/render/Graphics.h"

size_t TextTextureCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.script));
  mix(k.bold ? 1u : 0u);
  mix(static_cast<size_t>(k.pixelSize));
  mix(k.rgb);
  return h;
}

TextTextureCache& TextTextureCache::Instance() {
  static TextTextureCache cache;
  return cache;
}

uint32_t TextTextureCache::PackRgb(Color c) {
  // Rounded to the nearest byte, so 0.5 becomes 128; colours that round alike share one texture.
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

Texture TextTextureCache::Get(const std::string& text, FontLibrary::Script script, bool bold, int pixelSize, Color color) {
  if (text.empty() || !Graphics::IsInitialised()) return {};
  Key key{text, script, bold, pixelSize, PackRgb(color)};
  if (Texture* found = cache.Find(key)) {
    if (found->IsValid()) {
      ++hits;
      return *found;
    }
    cache.Erase(key);  // made on a renderer that is gone
  }
  ++misses;
  // The key has no opacity, so the texture is made fully opaque.
  const Color opaque{color.r, color.g, color.b, 1.f};
  SDL_Surface* surface = FontLibrary::Instance().Render(script, bold, pixelSize, text, opaque);
  if (!surface) return {};
  Texture t = Texture::FromSurface(surface, text);
  const size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4u;
  SDL_FreeSurface(surface);
  // A failed piece is not stored, so the next call tries again.
  if (!t.IsValid()) return {};
  cache.Insert(std::move(key), t, bytes);
  return t;
}
