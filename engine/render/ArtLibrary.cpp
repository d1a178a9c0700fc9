#include "engine/render/ArtLibrary.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include "engine/platform/BrowserSvg.h"
#else
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace {

struct Entry {
  bool loaded = false;  // header read
  bool ok = false;
  Vector2 pixelSize{64.f, 64.f};
  std::unordered_map<int, Texture> bySize;  // size step -> texture
  struct Exact {
    int width, height;
    Texture texture;
  };
  std::vector<Exact> exact;  // most recently made last
};

struct Library {
  std::optional<std::filesystem::path> folder;
  std::unordered_map<std::string, Entry> entries;
  Texture placeholder;
  unsigned placeholderGeneration = 0;
};

// Never freed: textures must not be released after SDL has gone at exit.
Library& L() {
  static auto* lib = new Library();
  return *lib;
}

std::filesystem::path FileOf(const std::string& name) { return ArtLibrary::Folder() / (name + ".svg"); }

// Reads the picture's size; false (with the reason) when the file cannot be parsed.
bool ReadHeader(const std::filesystem::path& file, Vector2& size, std::string& error) {
#if defined(__EMSCRIPTEN__)
  return BrowserSvg::ReadSize(file, size, error);
#else
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!h) {
    error = err ? err->message : "cannot be read";
    if (err) g_error_free(err);
    return false;
  }
  double w = 0, hgt = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0 || hgt <= 0) {
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(h, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
      w = viewBox.width;
      hgt = viewBox.height;
    } else {
      w = hgt = 100.0;  // nothing says how big it is: a square
    }
  }
  g_object_unref(h);
  size = {static_cast<float>(w), static_cast<float>(hgt)};
  return true;
#endif
}

Entry& Find(const std::string& name) {
  Entry& e = L().entries[name];
  if (!e.loaded) {
    e.loaded = true;
    std::string error;
    const auto file = FileOf(name);
    if (name.empty()) {
      error = "no picture name given";
    } else if (!std::filesystem::exists(file)) {
      error = "file not found";
    }
    if (error.empty() && ReadHeader(file, e.pixelSize, error)) {
      e.ok = true;
    } else {
      e.ok = false;
      e.pixelSize = {64.f, 64.f};
      Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, file.string(), error);
    }
  }
  return e;
}

Texture Placeholder() {
  Library& lib = L();
  if (lib.placeholder.IsValid() && lib.placeholderGeneration == Graphics::RendererGeneration()) return lib.placeholder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  for (int y = 0; y < 64; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 64; ++x) row[x] = ((x / 16 + y / 16) % 2) ? 0xFFFF00FFu : 0xFF000000u;
  }
  lib.placeholder = Texture::FromSurface(s, "placeholder");
  lib.placeholderGeneration = Graphics::RendererGeneration();
  SDL_FreeSurface(s);
  return lib.placeholder;
}

}  // namespace

int ArtLibrary::SizeStep(int longSidePixels) {
  if (longSidePixels <= 16) return 16;
  if (longSidePixels >= kMaxPixels) return kMaxPixels;
  // Steps of a quarter octave: at most ~19% larger than asked, few re-rasterisations.
  const double steps = std::ceil(std::log2(static_cast<double>(longSidePixels)) * 4.0 - 1e-9);
  return std::min(kMaxPixels, static_cast<int>(std::ceil(std::exp2(steps / 4.0))));
}

Texture ArtLibrary::Get(const std::string& name, int longSidePixels) {
  if (!Graphics::IsInitialised()) return {};
  Entry& e = Find(name);
  if (!e.ok) return Placeholder();
  if (longSidePixels <= 0)
    longSidePixels = static_cast<int>(std::ceil(std::max(e.pixelSize.x, e.pixelSize.y) * Graphics::PixelDensity()));
  const int step = SizeStep(longSidePixels);
  auto it = e.bySize.find(step);
  if (it != e.bySize.end() && it->second.IsValid()) return it->second;

  const float longSide = std::max(e.pixelSize.x, e.pixelSize.y);
  const int w = std::max(1, static_cast<int>(std::lround(e.pixelSize.x / longSide * static_cast<float>(step))));
  const int h = std::max(1, static_cast<int>(std::lround(e.pixelSize.y / longSide * static_cast<float>(step))));
  std::string error;
  SDL_Surface* s = Rasterise(FileOf(name), w, h, error);
  if (!s) {
    Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, FileOf(name).string(), error);
    e.ok = false;
    return Placeholder();
  }
  Texture t = Texture::FromSurface(s, name);
  SDL_FreeSurface(s);
  if (!t) return Placeholder();
  SDL_SetTextureScaleMode(t.Handle(), SDL_ScaleModeLinear);
  e.bySize[step] = t;
  return t;
}

Texture ArtLibrary::GetExact(const std::string& name, int width, int height) {
  if (!Graphics::IsInitialised() || width <= 0 || height <= 0 ||
      static_cast<long long>(width) * height > kMaxExactPixels)
    return {};
  Entry& e = Find(name);
  if (!e.ok) return Placeholder();
  for (const Entry::Exact& x : e.exact)
    if (x.width == width && x.height == height && x.texture.IsValid()) return x.texture;
  std::string error;
  SDL_Surface* s = RasteriseStretched(FileOf(name), width, height, &e.pixelSize, error);
  if (!s) {
    Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, FileOf(name).string(), error);
    e.ok = false;
    return Placeholder();
  }
  Texture t = Texture::FromSurface(s, name);
  SDL_FreeSurface(s);
  if (!t) return {};
  std::erase_if(e.exact, [&](const Entry::Exact& x) { return !x.texture.IsValid() || (x.width == width && x.height == height); });
  if (static_cast<int>(e.exact.size()) >= kExactSizesPerPicture) e.exact.erase(e.exact.begin());
  e.exact.push_back({width, height, t});
  return t;
}

SDL_Surface* ArtLibrary::Rasterise(const std::filesystem::path& file, int width, int height, std::string& error) {
  return RasteriseStretched(file, width, height, nullptr, error);
}

SDL_Surface* ArtLibrary::RasteriseStretched(const std::filesystem::path& file, int width, int height,
                                            const Vector2* pictureSize, std::string& error) {
#if defined(__EMSCRIPTEN__)
  return BrowserSvg::Rasterise(file, width, height, pictureSize, error);
#else
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
    return nullptr;
  }
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!h) {
    error = err ? err->message : "cannot be read";
    if (err) g_error_free(err);
    return nullptr;
  }
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(cs);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // Drawn at its own proportions and then stretched to fill the surface, as a stretched
  // sprite shows it (a viewport alone would keep the proportions and leave margins).
  if (pictureSize && pictureSize->x > 0.f && pictureSize->y > 0.f) {
    cairo_scale(cr, width / static_cast<double>(pictureSize->x), height / static_cast<double>(pictureSize->y));
    viewport = {0, 0, static_cast<double>(pictureSize->x), static_cast<double>(pictureSize->y)};
  }
  const bool drawn = rsvg_handle_render_document(h, cr, &viewport, &err);
  if (!drawn) {
    error = err ? err->message : "cannot be drawn";
    if (err) g_error_free(err);
  }
  cairo_destroy(cr);
  cairo_surface_flush(cs);
  g_object_unref(h);
  SDL_Surface* out = nullptr;
  if (drawn && cairo_surface_status(cs) == CAIRO_STATUS_SUCCESS) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
      // Cairo's ARGB32 is a native-endian 32-bit word with premultiplied colour, the same
      // layout as SDL's ARGB8888 but premultiplied; SDL blends straight alpha.
      const unsigned char* src = cairo_image_surface_get_data(cs);
      const int srcStride = cairo_image_surface_get_stride(cs);
      for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
          const uint32_t p = in[x];
          const uint32_t a = p >> 24;
          if (a == 0) {
            px[x] = 0;
          } else if (a == 255) {
            px[x] = p;
          } else {
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255u, (c * 255u + a / 2) / a); };
            px[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
          }
        }
      }
    } else {
      error = SDL_GetError();
    }
  } else if (drawn) {
    error = cairo_status_to_string(cairo_surface_status(cs));
  }
  cairo_surface_destroy(cs);
  return out;
#endif
}

Vector2 ArtLibrary::PixelSize(const std::string& name) { return Find(name).pixelSize; }
bool ArtLibrary::Exists(const std::string& name) { return Find(name).ok; }

std::filesystem::path ArtLibrary::Folder() {
  Library& lib = L();
  return lib.folder ? *lib.folder : ContentLoader::Root() / "art";
}

void ArtLibrary::SetFolder(std::filesystem::path folder) {
  if (folder.empty())
    L().folder.reset();
  else
    L().folder = std::move(folder);
  Clear();
}

void ArtLibrary::Clear() {
  Library& lib = L();
  lib.entries.clear();
  lib.placeholder = {};
}
