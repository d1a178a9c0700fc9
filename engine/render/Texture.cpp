#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

Texture::Data::~Data() {
  // A renderer frees its textures itself; only one that is still current may be freed here.
  if (texture && rendererGeneration == Graphics::RendererGeneration()) SDL_DestroyTexture(texture);
}

Texture Texture::FromSurface(SDL_Surface* surface, const std::string& debugName) {
  SDL_Renderer* r = Graphics::Renderer();
  if (!surface || !r) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  if (!t) {
    Log::ErrorF("graphics: cannot upload image \"{}\": {}", debugName, SDL_GetError());
    return {};
  }
  Texture out = Adopt(t, debugName);
  bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette;
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
    opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if ((row[x] >> 24) != 0xFFu) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(surface);
  }
  out.data->opaque = opaque;
  return out;
}

Texture Texture::Adopt(SDL_Texture* texture, const std::string& debugName) {
  Texture out;
  if (!texture) return out;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  out.data = std::make_shared<Data>();
  out.data->texture = texture;
  out.data->rendererGeneration = Graphics::RendererGeneration();
  out.data->name = debugName;
  SDL_QueryTexture(texture, nullptr, nullptr, &out.data->width, &out.data->height);
  return out;
}

SDL_Texture* Texture::Handle() const {
  if (!data || data->rendererGeneration != Graphics::RendererGeneration()) return nullptr;
  return data->texture;
}

const std::string& Texture::DebugName() const {
  static const std::string empty;
  return data ? data->name : empty;
}
