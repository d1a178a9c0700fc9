#pragma once
// SVG pictures drawn by the browser, for the WebAssembly build (librsvg and cairo do not
// build for it). The page decodes every picture of the art folder before the game starts
// (web/rollquest-pre.js); these calls then draw one at any size at once, with the browser's
// own SVG renderer, so the art stays sharp at every pixel density and only the SVG files
// are downloaded.
//
// Only compiled into the browser build; the desktop uses librsvg (ArtLibrary.cpp).
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

class BrowserSvg {
 public:
  // The picture's own size in SVG pixels; false (with the reason) when the page has not
  // decoded it (missing or broken file).
  static bool ReadSize(const std::filesystem::path& file, Vector2& size, std::string& error);
  // A straight-alpha ARGB8888 surface of exactly width x height: with `pictureSize`, the
  // picture stretched to fill it; without, fitted at its own proportions and centred.
  static SDL_Surface* Rasterise(const std::filesystem::path& file, int width, int height, const Vector2* pictureSize,
                                std::string& error);
};
