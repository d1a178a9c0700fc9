#pragma once
// Base of everything drawn in the world (sprites, lines, particles, terrain). An enabled
// renderer on an active object is drawn by the RenderSystem each frame, ordered by
// sortingOrder and then by creation (older first, so later objects cover earlier ones).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/RenderView.h"

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingOrder = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("sortingOrder", &Renderer::sortingOrder);
  }

  // Draws in screen space through `view`.
  virtual void Render(const RenderView& view) = 0;
  // The pictures the next Render through `view` will ask the art library for, added to `out`
  // when they may not be made yet (RenderSystem makes them all at once, side by side).
  virtual void WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) {}
  // World-space box for culling; false means "always draw".
  virtual bool WorldBounds(Rect& out) const { return false; }
  // The next Render through `view` paints every pixel of the screen opaque, so nothing drawn
  // before it shows (the frame's clear is then left out). Must be exact: when in doubt, false.
  virtual bool CoversScreen(const RenderView& view) { return false; }

  uint64_t CreationIndex() const { return creationIndex; }
  // Every enabled renderer on an active object, in no particular order.
  static const std::vector<Renderer*>& Enabled();

  // Frame serial of the pass that drew this renderer as part of a repeated background
  // (RenderSystem bookkeeping: such renderers are not drawn again in the world pass).
  uint64_t repeatedInPass = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();
  uint64_t creationIndex;
  size_t listIndex = static_cast<size_t>(-1);
};
