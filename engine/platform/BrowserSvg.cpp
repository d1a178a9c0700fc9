/*
 * Turns pictures already decoded by the page into SDL surfaces. ReadSize and Rasterise look a
 * picture up in `Module.rqArt` by its path; drawing goes through one canvas shared by all calls,
 * whose pixels are copied into WebAssembly memory and then converted to the surface's format. A
 * path missing from that map gives an error text instead of a picture.
 */
#include "engine/platform/BrowserSvg.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <emscripten.h>

#include <vector>

namespace {

// The picture decoded by the page for this file: its size into size[0..1], 1; else 0.
EM_JS(int, rq_svg_size, (const char* file, float* size), {
  const art = Module.rqArt && Module.rqArt.get(UTF8ToString(file));
  if (!art) return 0;
  HEAPF32[size >> 2] = art.width;
  HEAPF32[(size >> 2) + 1] = art.height;
  return 1;
});

// Draws the picture into width x height RGBA bytes (straight alpha) at `pixels`, its
// (x, y, w, h) rectangle in the canvas. 1 when drawn.
EM_JS(int, rq_svg_draw, (const char* file, int width, int height, double x, double y, double w, double h, void* pixels), {
  const art = Module.rqArt && Module.rqArt.get(UTF8ToString(file));
  if (!art) return 0;
  if (!Module.rqArtCanvas) {
    Module.rqArtCanvas = document.createElement("canvas");
    // The pixels are read back after each draw, which this hint tells the browser to prepare for.
    Module.rqArtContext = Module.rqArtCanvas.getContext("2d", {willReadFrequently : true});
  }
  const canvas = Module.rqArtCanvas;
  const g = Module.rqArtContext;
  if (canvas.width != width || canvas.height != height) {
    // Setting a canvas's size also clears it, so only the other branch has to wipe the previous
    // picture.
    canvas.width = width;
    canvas.height = height;
  } else {
    g.clearRect(0, 0, width, height);
  }
  g.drawImage(art.image, x, y, w, h);
  HEAPU8.set(g.getImageData(0, 0, width, height).data, pixels);
  return 1;
});

}  // namespace

bool BrowserSvg::ReadSize(const std::filesystem::path& file, Vector2& size, std::string& error) {
  float s[2] = {0.f, 0.f};
  if (!rq_svg_size(file.c_str(), s)) {
    error = "the page could not decode it";
    return false;
  }
  // Nothing says how big it is: a square, as librsvg does.
  size = s[0] > 0.f && s[1] > 0.f ? Vector2{s[0], s[1]} : Vector2{100.f, 100.f};
  return true;
}

SDL_Surface* BrowserSvg::Rasterise(const std::filesystem::path& file, int width, int height, const Vector2* pictureSize,
                                   std::string& error) {
  // The upper limit bounds the pixel buffer below to 8192 × 8192 × 4 bytes, or 256 MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
    return nullptr;
  }
  // The default rectangle covers the whole surface. Only whether `pictureSize` is null matters
  // here; its values are not read.
  double x = 0, y = 0, w = width, h = height;
  if (!pictureSize) {
    Vector2 own;
    if (!ReadSize(file, own, error)) return nullptr;
    // The smaller ratio makes the whole picture fit. A 200x100 picture in 100x100 gets min(0.5, 1)
    // = 0.5, so it is drawn 100x50 with y = 25. ReadSize returns positive sides only, so neither
    // division is by zero.
    const double scale = std::min(width / static_cast<double>(own.x), height / static_cast<double>(own.y));
    w = own.x * scale;
    h = own.y * scale;
    x = (width - w) / 2.0;
    y = (height - h) / 2.0;
  }
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
  if (!rq_svg_draw(file.c_str(), width, height, x, y, w, h, rgba.data())) {
    error = "the page could not decode it";
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    error = SDL_GetError();
    return nullptr;
  }
  // RGBA32 names the byte order the canvas delivers, whatever the machine's endianness. The target
  // rows use the surface's own pitch, which need not be width * 4.
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                    out->pitch);
  // The caller owns the surface and frees it with SDL_FreeSurface.
  return out;
}
#endif
