#include "engine/render/Texture.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

Texture::Data::~Data() {
  // A renderer frees its textures itself; only one that is still current may be freed here.
  if (texture && rendererGeneration == Graphics::RendererGeneration()) SDL_DestroyTexture(texture);
}

Texture::Coverage Texture::Measure(SDL_Surface* surface) {
  Coverage c;
  if (!surface) return c;
  c.opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) return c;
  const bool classify = surface->w * surface->h >= kMinClassifiedPixels;
  const int bw = (surface->w + kBlock - 1) / kBlock, bh = (surface->h + kBlock - 1) / kBlock;
  // Per block: bit 0 set when some pixel shows, bit 1 when some pixel lets the back through.
  std::vector<uint8_t> seen(classify ? static_cast<size_t>(bw) * bh : 0, 0);
  bool opaque = true;
  for (int y = 0; y < surface->h && (opaque || classify); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    uint8_t* line = classify ? &seen[static_cast<size_t>(y / kBlock) * bw] : nullptr;
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 a = row[x] >> 24;
      if (a != 0xFFu) opaque = false;
      if (!classify) {
        if (!opaque) break;
        continue;
      }
      line[x / kBlock] |= static_cast<uint8_t>((a != 0 ? 1 : 0) | (a != 0xFFu ? 2 : 0));
    }
  }
  SDL_UnlockSurface(surface);
  c.opaque = opaque;
  if (classify && !opaque) {
    c.blocksWide = bw;
    c.blocksHigh = bh;
    c.blocks.resize(seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
      c.blocks[i] = seen[i] == 1 ? Block::Opaque : (seen[i] & 1) ? Block::Mixed : Block::Empty;
  }
  return c;
}

Texture Texture::FromSurface(SDL_Surface* surface, const std::string& debugName) {
  return FromSurface(surface, debugName, Measure(surface));
}

Texture Texture::FromSurface(SDL_Surface* surface, const std::string& debugName, Coverage coverage) {
  SDL_Renderer* r = Graphics::Renderer();
  if (!surface || !r) return {};
  // In software a picture made to be written to keeps its pixels where they can be read back
  // (for SoftwareBlend); the renderer draws it exactly as any other.
  if (Graphics::IsSoftware() && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) == 0)
      return Adopt(t, debugName, std::move(coverage));
    if (t) SDL_DestroyTexture(t);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  if (!t) {
    Log::ErrorF("graphics: cannot upload image \"{}\": {}", debugName, SDL_GetError());
    return {};
  }
  return Adopt(t, debugName, std::move(coverage));
}

Texture Texture::Adopt(SDL_Texture* texture, const std::string& debugName, Coverage coverage) {
  Texture out = Adopt(texture, debugName);
  if (!out.data) return out;
  out.data->opaque = coverage.opaque;
  out.data->blocksWide = coverage.blocksWide;
  out.data->blocksHigh = coverage.blocksHigh;
  out.data->blocks = std::move(coverage.blocks);
  return out;
}

Texture::Block Texture::BlockAt(int bx, int by) const {
  if (!data || data->blocks.empty()) return IsOpaque() ? Block::Opaque : Block::Mixed;
  return data->blocks[static_cast<size_t>(by) * data->blocksWide + bx];
}

Texture Texture::Adopt(SDL_Texture* texture, const std::string& debugName) {
  Texture out;
  if (!texture) return out;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  out.data = std::make_shared<Data>();
  out.data->texture = texture;
  out.data->rendererGeneration = Graphics::RendererGeneration();
  out.data->name = debugName;
  Uint32 format = 0;
  int access = 0;
  SDL_QueryTexture(texture, &format, &access, &out.data->width, &out.data->height);
  // The software renderer keeps a writable texture's pixels in one place for its whole life:
  // where a lock points to them, they can be read at any time after.
  if (Graphics::IsSoftware() && access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_ARGB8888) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      SDL_UnlockTexture(texture);
      if (pitch % 4 == 0) {
        out.data->pixels = static_cast<const uint32_t*>(pixels);
        out.data->pixelPitch = pitch / 4;
      }
    }
  }
  return out;
}

const uint32_t* Texture::Pixels() const { return Handle() ? data->pixels : nullptr; }

SDL_Texture* Texture::Handle() const {
  if (!data || data->rendererGeneration != Graphics::RendererGeneration()) return nullptr;
  return data->texture;
}

const std::string& Texture::DebugName() const {
  static const std::string empty;
  return data ? data->name : empty;
}
