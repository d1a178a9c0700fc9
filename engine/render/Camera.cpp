/*
 * Keeps the list of enabled cameras that main() searches, and works out what each camera shows.
 * Half the visible height comes from orthographicSize and the zoom; width, scale, view rectangle
 * and both point mappings follow from it and from ViewCenter, so they agree with each other.
 * Overloads without a screen size use Graphics::ScreenSize().
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

RQ_REGISTER_COMPONENT(Camera)

namespace {
// Outside the World so cameras can leave it during the World's own teardown.
// Never freed: cameras still leave it while the World is torn down at exit.
std::vector<Camera*>& Cameras() {
  static auto* list = new std::vector<Camera*>();
  return *list;
}
}  // namespace

Camera* Camera::main() {
  Camera* first = nullptr;
  // The list is in order of enabling, so a camera switched off and on again moves behind the
  // others.
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// The floor keeps the division in VisibleHalfHeight finite: zero and negative zooms become 0.001.
void Camera::SetZoom(float zoom) { zoomFactor = zoom > 1e-3f ? zoom : 1e-3f; }

float Camera::VisibleHalfHeight() const {
  return std::max(1e-3f, orthographicSize) / zoomFactor;
}

// A half height of 5 on a 1920x1080 screen gives about 8.89. A screen without height is treated as
// square instead of dividing by zero.
float Camera::VisibleHalfWidth(Vector2 screenSize) const {
  return screenSize.y > 0 ? VisibleHalfHeight() * screenSize.x / screenSize.y : VisibleHalfHeight();
}

float Camera::VisibleHalfWidth() const { return VisibleHalfWidth(Graphics::ScreenSize()); }

Vector2 Camera::ViewCenter() const { return transform()->position().xy() + offset; }

float Camera::PixelsPerUnit(Vector2 screenSize) const { return screenSize.y / (2.f * VisibleHalfHeight()); }

Rect Camera::ViewRect() const { return ViewRect(Graphics::ScreenSize()); }

Rect Camera::ViewRect(Vector2 screenSize) const {
  const Vector2 c = ViewCenter();
  const float hw = VisibleHalfWidth(screenSize), hh = VisibleHalfHeight();
  return {c.x - hw, c.y - hh, 2.f * hw, 2.f * hh};
}

RenderView Camera::View(Vector2 screenSize) const {
  RenderView v;
  v.center = ViewCenter();
  v.pixelsPerUnit = PixelsPerUnit(screenSize);
  v.screenSize = screenSize;
  v.worldRect = ViewRect(screenSize);
  return v;
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const { return WorldToScreenPoint(world, Graphics::ScreenSize()); }
Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const { return ScreenToWorldPoint(screen, Graphics::ScreenSize()); }

Vector2 Camera::WorldToScreenPoint(Vector2 world, Vector2 screenSize) const {
  const Vector2 c = ViewCenter();
  const float ppu = PixelsPerUnit(screenSize);
  // World y grows up and pixel y down, hence the subtraction for y; ScreenToWorldPoint undoes
  // exactly this.
  return {(world.x - c.x) * ppu + screenSize.x * 0.5f, screenSize.y * 0.5f - (world.y - c.y) * ppu};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const {
  const Vector2 c = ViewCenter();
  const float ppu = PixelsPerUnit(screenSize);
  return {(screen.x - screenSize.x * 0.5f) / ppu + c.x, (screenSize.y * 0.5f - screen.y) / ppu + c.y};
}

// Leaves the list even if OnDisable did not run, so main() cannot meet a dangling pointer.
Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
  if (!listed) {
    Cameras().push_back(this);
    listed = true;
  }
  World::Get().System<RenderSystem>();
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
  if (!listed) return;
  auto& l = Cameras();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  listed = false;
}
