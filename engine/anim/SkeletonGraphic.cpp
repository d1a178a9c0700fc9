/*
 * Draws a skeleton as a UI graphic: skeletonScale is applied first, then the frame's matrix to the
 * screen.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/render/Graphics.h"

RQ_REGISTER_COMPONENT(SkeletonGraphic)

void SkeletonGraphic::OnDraw(const DrawContext& context) {
  if (!Graphics::IsInitialised()) return;
  const Affine2 scale{skeletonScale, 0.f, 0.f, skeletonScale, 0.f, 0.f};
  DrawSlots(context.frame.toScreen * scale, DrawColor(context.groupAlpha));
}
