/*
 * Draws a skeleton in the world and tells the renderer which pictures it wants and what area it
 * covers. Render and WantPictures build the same matrix, so both see the slots at the same screen
 * size. WorldBounds works from the object's matrix and the bones' world matrices, so it describes
 * the pose last computed.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

RQ_REGISTER_COMPONENT(SkeletonAnimation)

namespace {
// World to screen of a pass as a matrix (the camera neither rotates nor shears).
Affine2 ViewMatrix(const RenderView& view) {
  const float ppu = view.pixelsPerUnit;
  // Screen y grows downwards, hence the negative scale. With 100 pixels per unit and a screen 600
  // high, a point one unit above the centre lands at y = 300 - 100 = 200.
  return {ppu, 0.f, 0.f, -ppu, (view.worldOffset.x - view.center.x) * ppu + view.screenSize.x * 0.5f,
          view.screenSize.y * 0.5f - (view.worldOffset.y - view.center.y) * ppu};
}
}  // namespace

void SkeletonAnimation::Render(const RenderView& view) { DrawSlots(ViewMatrix(view) * transform()->World()); }

void SkeletonAnimation::WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) {
  WantSlots(ViewMatrix(view) * transform()->World(), out);
}

bool SkeletonAnimation::WorldBounds(Rect& out) const {
  const Skeleton* sk = GetSkeleton();
  if (!sk) {
    out = {};
    return true;  // nothing to draw: never in view
  }
  const Affine2& world = transform()->World();
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = -minX, maxY = -minX;
  const auto& parts = sk->Data().Parts();
  for (const auto& slot : sk->Slots()) {
    if (slot.part < 0) continue;
    const auto& part = parts[static_cast<size_t>(slot.part)];
    // A circle around the picture's pivot covers it whatever its own rotation.
    const float reach = std::max(part.pivot.x, 1.f - part.pivot.x) * part.size.x +
                        std::max(part.pivot.y, 1.f - part.pivot.y) * part.size.y;
    const Affine2 m = world * sk->Bones()[static_cast<size_t>(slot.data->bone)].world;
    const Vector2 c = m.Apply(part.offset);
    const float r = reach * std::max(m.ApplyVector({1.f, 0.f}).Magnitude(), m.ApplyVector({0.f, 1.f}).Magnitude());
    minX = std::min(minX, c.x - r), maxX = std::max(maxX, c.x + r);
    minY = std::min(minY, c.y - r), maxY = std::max(maxY, c.y + r);
  }
  // The limits start inverted, so they are still crossed when no slot shows a part.
  if (minX > maxX) {
    out = {};
    return true;
  }
  out = {minX, minY, maxX - minX, maxY - minY};
  return true;
}
