#pragma once
// The drawing device: one SDL renderer, either on a window or (headless) on an in-memory
// surface. Both modes run the same drawing code, so a headless screenshot shows exactly
// what the window would.
//
//   Graphics::InitWindow("Roll Quest", 1280, 720);   // or Graphics::InitHeadless(1280, 720)
//   each frame: Graphics::BeginFrame(sky); ...World::Get().Frame(dt) draws...; Graphics::Present();
//   on SDL_WINDOWEVENT_SIZE_CHANGED: Graphics::HandleResize();
//   screenshot: Graphics::SavePng("shot.png") after drawing and BEFORE Present
//   Graphics::Shutdown();
//
// Sizes are in drawable pixels. On a high-density display the window is smaller (in the
// desktop's units) than what is drawn; PixelDensity() is drawable width / window width, and
// the art is rasterised at that density so it stays sharp.
// Before any Init (logic tests) the screen reads as 1280x720 at density 1 and nothing draws.
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

class Graphics {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // A resizable, high-density aware window. False (with the reason logged) when no window
  // or renderer can be made.
  static bool InitWindow(const char* title, int width, int height);
  // No window: a software renderer over a surface of width x height pixels.
  static bool InitHeadless(int width, int height);
  static void Shutdown();
  static bool IsInitialised();
  static bool IsHeadless();
  // Presenting waits for the display (then the app need not pace frames itself).
  static bool HasVsync();
  // The SDL renderer in use ("software", "opengl", ...; empty before Init).
  static const std::string& RendererName();

  static int ScreenWidth();
  static int ScreenHeight();
  static Vector2 ScreenSize() { return {static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())}; }
  static float PixelDensity();
  static SDL_Renderer* Renderer();
  static SDL_Window* Window();
  // Headless target surface (ARGB8888); nullptr in window mode.
  static SDL_Surface* Surface();
  // The pixels SDL's software renderer draws into (the headless surface or the window's), when
  // it is the renderer and they are 32 bits (ARGB8888 or RGB888); nullptr otherwise. Whoever
  // writes to them flushes the renderer first (SDL_RenderFlush).
  static SDL_Surface* SoftwareTarget();

  // Resets the draw target and clip and clears to `clear`.
  static void BeginFrame(Color clear);
  // The same, but the clear waits for the first drawing of the frame (any Draw:: call,
  // Present or SavePng): a later BeginFrameLazily replaces it, and a frame that is about to be
  // covered whole by opaque pixels drops it (SkipClear). A full-screen clear costs the
  // software renderer as much as copying a screen-sized picture.
  static void BeginFrameLazily(Color clear);
  // Clears now if a clear is still due.
  static void ClearIfDue();
  // What is drawn next paints every pixel of the screen opaque: the clear still due is dropped.
  static void SkipClear();
  // Drawing is done by SDL's software renderer (where every pixel written costs the CPU).
  static bool IsSoftware();
  static void Present();
  // Writes what has been drawn so far this frame. False with a logged error naming the path
  // when the file cannot be written; an existing file is only replaced once the new one is
  // complete.
  static bool SavePng(const std::string& path);
  // Re-reads the window and drawable sizes (after a resize or a move to another display).
  // Art is re-rasterised when the density changed.
  static void HandleResize();
  static void ToggleFullscreen();
  static bool IsFullscreen();

  // Bumped whenever a renderer is made or destroyed; textures made on another generation
  // are stale.
  static unsigned RendererGeneration();
};
