/*
 * Owns the SDL renderer that drawing goes through, backed by either a window or an in-memory
 * surface, and tracks its pixel size, density and pending clear. Both ways of starting first run
 * Shutdown, then build their target and finish in PrepareRenderer; all state sits in one static
 * struct that the accessors read. A frame opens with BeginFrame or BeginFrameLazily, drawing code
 * calls ClearIfDue before touching the screen, and Present or SavePng carry out a clear that is
 * still pending.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"

namespace {

// A non-null renderer means initialised. A window start fills window and a headless one fills
// surface, never both, since each start begins from Shutdown; other code tells the two modes apart
// by testing these pointers.
struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  bool videoInit = false;
  bool fullscreen = false;
  int width = Graphics::kDefaultWidth;
  int height = Graphics::kDefaultHeight;
  float density = 1.f;
  // Raised when a renderer is made and again when it is destroyed, so a number remembered across
  // either event no longer matches.
  unsigned generation = 1;
  bool vsync = false;
  std::string rendererName;
  bool clearDue = false;
  Color clearColor;
};

State& S() {
  static State s;
  return s;
}

// If SDL reports no usable size, the last known width and height stay in place, so they never
// become zero here.
void ReadSizes() {
  State& s = S();
  if (!s.renderer) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0) {
    s.width = w;
    s.height = h;
  }
  // Density is output pixels per window unit: a 1600 pixel wide output in an 800 wide window gives
  // 2. Without a window it stays 1.
  float density = 1.f;
  if (s.window) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    if (ww > 0) density = static_cast<float>(s.width) / static_cast<float>(ww);
  }
  if (density != s.density) {
    s.density = density;
    ArtLibrary::Clear();  // rasterised for the old density
  }
}

// The OpenGL behind an "opengl" renderer is a CPU rasteriser (Mesa's llvmpipe or softpipe,
// SwiftShader, the "Software Rasterizer" of old Mesa).
bool IsSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters accepts names that merely begin with "opengl", such as "opengles2".
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so nothing here links against an OpenGL library. It needs a current
  // context, which creating the OpenGL renderer has just provided.
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* text = reinterpret_cast<const char*>(glGetString(kGlRenderer));
  if (!text) return false;
  const std::string name = text;
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

void PrepareRenderer() {
  State& s = S();
  // SDL's draw blend mode starts as none, which would make translucent fills overwrite what lies
  // behind them. Code that changes the mode has to put it back, as Draw::FilledRects does.
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  ++s.generation;
  ReadSizes();
}

}  // namespace

bool Graphics::InitWindow(const char* title, int width, int height) {
  // A repeated call therefore replaces the old screen, and the failure paths below can use
  // Shutdown on a half-built state.
  Shutdown();
  State& s = S();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::ErrorF("graphics: cannot start the video system: {}", SDL_GetError());
    return false;
  }
  s.videoInit = true;
  s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    Log::ErrorF("graphics: cannot open a {}x{} window: {}", width, height, SDL_GetError());
    Shutdown();
    return false;
  }
  // Vsync when the renderer offers it: presenting then paces the frames.
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (!s.renderer) {
    Log::ErrorF("graphics: no renderer for the window: {}", SDL_GetError());
    Shutdown();
    return false;
  }
  // OpenGL that is only a software rasteriser (llvmpipe and the like) spreads each frame
  // over every core and still costs more than SDL's own software renderer, which draws
  // 2D straight into the window on one. A renderer asked for by name is left alone.
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && IsSoftwareOpenGl(s.renderer)) {
    // SDL allows one renderer per window, so the old one must go before its replacement is
    // created.
    SDL_DestroyRenderer(s.renderer);
    // Otherwise SDL backs the window's own pixels with a texture of that same OpenGL and
    // every present goes through the rasteriser's threads after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) {
      Log::ErrorF("graphics: no renderer for the window: {}", SDL_GetError());
      Shutdown();
      return false;
    }
    Log::Info("graphics: OpenGL is a software rasteriser here; drawing with the software renderer");
  }
  SDL_RendererInfo info;
  // Asked of the final renderer, because the vsync request may have been dropped by either
  // fallback above.
  s.vsync = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (SDL_GetRendererInfo(s.renderer, &info) == 0) s.rendererName = info.name ? info.name : "";
  s.fullscreen = false;
  PrepareRenderer();
  return true;
}

bool Graphics::InitHeadless(int width, int height) {
  Shutdown();
  State& s = S();
  // Checked after Shutdown, so a refused size still leaves the previous screen closed.
  if (width <= 0 || height <= 0) {
    Log::ErrorF("graphics: headless screen size {}x{} is not usable", width, height);
    return false;
  }
  s.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s.surface) {
    Log::ErrorF("graphics: cannot make a {}x{} screen surface: {}", width, height, SDL_GetError());
    return false;
  }
  s.renderer = SDL_CreateSoftwareRenderer(s.surface);
  if (!s.renderer) {
    Log::ErrorF("graphics: no software renderer: {}", SDL_GetError());
    Shutdown();
    return false;
  }
  s.rendererName = "software";
  PrepareRenderer();
  s.density = 1.f;
  return true;
}

// Tears down in dependency order: cached art while the renderer still exists, then the renderer,
// then the surface or window it draws into, and the video system last. Each step tests its own
// handle, so calling this twice or after a partial start does no harm.
void Graphics::Shutdown() {
  State& s = S();
  if (s.renderer) {
    ArtLibrary::Clear();
    SDL_DestroyRenderer(s.renderer);  // frees every texture made on it
    s.renderer = nullptr;
    ++s.generation;
  }
  if (s.surface) SDL_FreeSurface(s.surface);
  s.surface = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoInit = false;
  s.fullscreen = false;
  s.vsync = false;
  s.rendererName.clear();
  s.clearDue = false;
  s.width = kDefaultWidth;
  s.height = kDefaultHeight;
  s.density = 1.f;
}

bool Graphics::IsInitialised() { return S().renderer != nullptr; }
bool Graphics::HasVsync() { return S().vsync; }
const std::string& Graphics::RendererName() { return S().rendererName; }
bool Graphics::IsHeadless() { return S().surface != nullptr; }
int Graphics::ScreenWidth() { return S().width; }
int Graphics::ScreenHeight() { return S().height; }
float Graphics::PixelDensity() { return S().density; }
SDL_Renderer* Graphics::Renderer() { return S().renderer; }
SDL_Window* Graphics::Window() { return S().window; }
SDL_Surface* Graphics::Surface() { return S().surface; }

SDL_Surface* Graphics::SoftwareTarget() {
  State& s = S();
  if (!s.renderer || !IsSoftware()) return nullptr;
  // A window's software renderer draws into the window's own surface (made again after a
  // resize, for both alike).
  SDL_Surface* target = s.surface ? s.surface : s.window ? SDL_GetWindowSurface(s.window) : nullptr;
  if (!target || !target->format) return nullptr;
  const Uint32 format = target->format->format;
  // Both formats are 32 bits with red, green and blue at the same positions and differ only in the
  // top byte, so one pixel layout serves the caller.
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? target : nullptr;
}
unsigned Graphics::RendererGeneration() { return S().generation; }

void Graphics::BeginFrame(Color clear) {
  BeginFrameLazily(clear);
  ClearIfDue();
}

// Only records the clear. The render target and clip are reset at once, so leftovers from the
// previous frame cannot confine the new one.
void Graphics::BeginFrameLazily(Color clear) {
  State& s = S();
  if (!s.renderer) return;
  SDL_SetRenderTarget(s.renderer, nullptr);
  SDL_RenderSetClipRect(s.renderer, nullptr);
  s.clearDue = true;
  s.clearColor = clear;
}

void Graphics::ClearIfDue() {
  State& s = S();
  if (!s.clearDue || !s.renderer) return;
  // Lowered first, so later draws in the same frame do not wipe what is already there.
  s.clearDue = false;
  // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5, then 128.
  auto byte = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); };
  // This replaces the renderer's draw colour, so callers must run ClearIfDue before setting their
  // own.
  SDL_SetRenderDrawColor(s.renderer, byte(s.clearColor.r), byte(s.clearColor.g), byte(s.clearColor.b), 255);
  SDL_RenderClear(s.renderer);  // the whole screen, whatever clip is set
}

// Call between BeginFrameLazily and the first draw; otherwise the clear has already happened, or
// Present performs it.
void Graphics::SkipClear() { S().clearDue = false; }

// Headless start stores this same name by hand, so one comparison covers both modes; after
// Shutdown the name is empty and the answer is false.
bool Graphics::IsSoftware() { return S().rendererName == "software"; }

void Graphics::Present() {
  State& s = S();
  if (!s.renderer) return;
  ClearIfDue();
  if (s.window)
    SDL_RenderPresent(s.renderer);
  else
    SDL_RenderFlush(s.renderer);  // the surface holds the finished frame
}

bool Graphics::SavePng(const std::string& path) {
  State& s = S();
  if (!s.renderer) {
    Log::ErrorF("graphics: cannot write screenshot \"{}\": no screen", path);
    return false;
  }
  ClearIfDue();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log::ErrorF("graphics: cannot write screenshot \"{}\": {}", path, SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) Log::ErrorF("graphics: cannot read the screen for \"{}\": {}", path, SDL_GetError());
  // The screen is opaque; read-back alpha may be anything, so the picture is made opaque.
  if (ok) {
    for (int y = 0; y < shot->h; ++y) {
      // Rows are stepped by pitch in bytes, since SDL may pad them beyond width times four.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      // Alpha is the top byte in ARGB8888: 0x00336699 becomes 0xFF336699.
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
  }
  // Written beside the target and renamed once complete, so a failed write never leaves a
  // truncated picture under the requested name.
  const std::string temp = path + ".part";
  if (ok && IMG_SavePNG(shot, temp.c_str()) != 0) {
    Log::ErrorF("graphics: cannot write screenshot \"{}\": {}", path, SDL_GetError());
    ok = false;
  }
  SDL_FreeSurface(shot);
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    if (ec) {
      Log::ErrorF("graphics: cannot write screenshot \"{}\": {}", path, ec.message());
      ok = false;
    }
  }
  // Also runs when no temporary was written; the error code overload keeps a missing file from
  // throwing.
  if (!ok) std::filesystem::remove(temp, ec);
  return ok;
}

void Graphics::HandleResize() { ReadSizes(); }

void Graphics::ToggleFullscreen() {
  State& s = S();
  if (!s.window) return;
  const bool want = !s.fullscreen;
  if (SDL_SetWindowFullscreen(s.window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::WarningF("graphics: cannot switch full screen: {}", SDL_GetError());
    return;
  }
  // Changed only after SDL accepts the switch, so a failure leaves the flag matching the window.
  // The sizes are then read again because the output has changed.
  s.fullscreen = want;
  ReadSizes();
}

bool Graphics::IsFullscreen() { return S().fullscreen; }
