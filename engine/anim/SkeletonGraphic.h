#pragma once
// A skeleton in the UI (the ball on the home page, the reward and offer pages): drawn by
// the UI system in its place among the other widgets, tinted by its Graphic colour and the
// opacity of its canvas groups. The skeleton's origin sits on the rectangle's pivot and one
// skeleton unit is `skeletonScale` reference units of the canvas (the ball, one unit
// across, is 300 units wide at 300). See SkeletonRenderer for the shared content fields.
//
//   { "type": "SkeletonGraphic", "skeletonData": "ball", "initialSkinName": "0",
//     "startingAnimation": "Idle_Home", "startingLoop": true, "skeletonScale": 300 }
//
// It does not catch pointers unless raycastTarget is set, so a preview over buttons never
// takes their presses.
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/ui/Graphic.h"

class SkeletonGraphic : public Graphic, public SkeletonRenderer {
  RQ_COMPONENT(SkeletonGraphic)
 public:
  float skeletonScale = 100.f;

  template <class F>
  static void DeclareFields(F& f) {
    Graphic::DeclareFields(f);
    SkeletonRenderer::DeclareFields(f);
    f.Add("skeletonScale", &SkeletonGraphic::skeletonScale);
  }

  SkeletonGraphic() { raycastTarget = false; }

  // The skeleton's opacity (the Graphic colour's alpha is a separate tint).
  float Alpha() const { return SkeletonRenderer::Alpha(); }
  void SetAlpha(float alpha) { SkeletonRenderer::SetAlpha(alpha); }

  void Awake() override { InitializeIfNamed(); }
  void Update() override { Tick(); }
  void LateUpdate() override { LateTick(); }
  void OnDraw(const DrawContext& context) override;
};
