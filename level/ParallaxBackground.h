#pragma once
// A backdrop picture that follows a share of the camera's movement, so it seems far away,
// and jumps by its own width whenever the camera has got more than half a width ahead of it
// or behind it, so one picture (with a copy on each side) scrolls without end. It jumps at
// most once per frame.
//
// Content: "parallaxPercent" (share of the camera's horizontal and vertical movement it
// follows: 1 moves with the camera, 0 stands), "cameraTransform" (default: the camera tagged
// MainCamera), "sizeImg" (world units; 0: the width of this object's own picture).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class ParallaxBackground : public Component {
  RQ_COMPONENT(ParallaxBackground)

 public:
  Vector2 parallaxPercent;
  Ref<Transform> cameraTransform;
  Vector3 lastCameraPosition;
  float sizeImg = 0.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("parallaxPercent", &ParallaxBackground::parallaxPercent);
    f.Add("cameraTransform", &ParallaxBackground::cameraTransform);
    f.Add("sizeImg", &ParallaxBackground::sizeImg);
  }

  void Start() override;
  void LateUpdate() override;
  // One frame's follow and wrap against the camera at `camera`.
  void Follow(Vector3 camera);
};
