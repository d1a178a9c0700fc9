#pragma once
// The orthographic 2D camera. Its object's position is the world point at the middle of
// the screen; rotation and scale of the object are ignored.
//
// Screen points are in drawable PIXELS with the origin at the TOP-LEFT and y growing
// DOWN (the same space as Draw and the UI). World points have y up.
//
//   Camera* cam = Camera::main();
//   Vector2 px = cam->WorldToScreenPoint(ball->transform()->position());
//   Vector2 world = cam->ScreenToWorldPoint(pointerPixels);
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderView.h"

class Camera : public Component {
  RQ_COMPONENT(Camera)
 public:
  // Half the visible height in world units (at zoom 1).
  float orthographicSize = 5.f;
  Color backgroundColor = Color::FromRgba8(120, 190, 240);

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("orthographicSize", &Camera::orthographicSize);
    f.Add("backgroundColor", &Camera::backgroundColor);
  }

  // The first enabled camera on an object tagged "MainCamera", else the first enabled one;
  // nullptr when there is none.
  static Camera* main();

  // Magnification on top of orthographicSize (cinematic close-ups): 2 shows half as much.
  float zoom() const { return zoomFactor; }
  void SetZoom(float zoom);
  // A displacement of the view that is not a move of the camera (shakes).
  Vector2 viewOffset() const { return offset; }
  void SetViewOffset(Vector2 o) { offset = o; }

  // Half the visible height and width in world units, now.
  float VisibleHalfHeight() const;
  float VisibleHalfWidth(Vector2 screenSize) const;
  float VisibleHalfWidth() const;
  // The world point drawn at the middle of the screen (position plus view offset).
  Vector2 ViewCenter() const;
  float PixelsPerUnit(Vector2 screenSize) const;
  // What the screen shows, in world units (x = left, y = bottom).
  Rect ViewRect() const;
  Rect ViewRect(Vector2 screenSize) const;
  RenderView View(Vector2 screenSize) const;

  // Pixels, y down from the top-left, for the current screen (Graphics::ScreenSize).
  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world.xy()); }
  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  // The same for an explicit screen size.
  Vector2 WorldToScreenPoint(Vector2 world, Vector2 screenSize) const;
  Vector2 ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const;

  ~Camera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();
  float zoomFactor = 1.f;
  Vector2 offset;
  bool listed = false;
};
