#pragma once
// Draws the world each frame (the World's draw stage): clears to the main camera's
// background colour (unless a picture covers the whole screen opaque anyway), tiles the camera's background layers around the view, draws every
// enabled renderer in (sortingOrder, creation) order, skipping those outside the view,
// and finally calls the overlays (the UI canvas) in their order. Presenting the frame is
// left to the app (Graphics::Present). Without Graphics nothing is drawn.
//
//   auto token = RenderSystem::AddOverlay(100, [this] { DrawCanvas(); });
//   ...
//   RenderSystem::RemoveOverlay(token);
//
// Overlays are kept outside the World, so removing one from a destructor or OnDisable is
// always safe; a token that is no longer registered is ignored.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderView.h"

class Renderer;
class Camera;
class CameraController;
class GameObject;

class RenderSystem : public EngineSystem {
 public:
  using OverlayToken = uint64_t;
  static OverlayToken AddOverlay(int order, std::function<void()> draw);
  static void RemoveOverlay(OverlayToken token);
  static size_t OverlayCount();

  struct Stats {
    int drawn = 0;            // world renderers drawn (repeated tiles count each time)
    int culled = 0;           // skipped as outside the view
    int backgroundTiles = 0;  // background tiles drawn
    bool screenCovered = false;  // a picture painted the whole screen opaque: no clear needed
    bool hiddenWhileMaking = false;  // covered, its pictures still being made: the world was not drawn
  };
  const Stats& LastStats() const { return stats; }

  // Everything outside the view is left out before it reaches the renderer; off draws
  // everything (what culling must look the same as).
  bool cullToView = true;

  void Draw() override;
  int Order() const override { return 1000; }  // after any other system's drawing hooks

  // The most tiles a background layer may draw in one frame (a tiny tile size would
  // otherwise stall the frame).
  static constexpr int kMaxTilesPerLayer = 256;

 private:
  void DrawBackgrounds(Camera& camera, CameraController& controller, const RenderView& view);
  void CollectRenderers(GameObject* root);
  // Marks the renderers the background layers repeat, so the world pass leaves them out.
  void MarkBackgroundRenderers(CameraController& controller);
  static bool Culled(Renderer* r, const RenderView& view);
  void DrawOne(Renderer* r, const RenderView& view);

  std::vector<Renderer*> drawList;
  std::vector<ArtLibrary::Want> wants;  // pictures to make before this frame's drawing
  std::vector<Renderer*> layerList;
  uint64_t passSerial = 0;
  Stats stats;
  bool tileWarningGiven = false;
};
