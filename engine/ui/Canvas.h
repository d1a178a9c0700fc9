#pragma once
// The root of a UI: its children are laid out in reference units and drawn over the world
// in sibling order (later siblings on top).
//
// Scaling keeps the aspect: one factor for both axes, blended between fitting the width
// (matchWidthOrHeight 0) and fitting the height (1) on a log scale. The game is landscape
// and matches the HEIGHT: 1080 units always span the screen's height and the width follows
// the window, so a wider phone shows more room at the sides while the corner controls stay
// in the corners and keep their size.
//
// Several canvases draw in sortingOrder (higher on top, and first for pointers); a canvas
// under another canvas is just part of it.
#include <optional>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class Canvas : public Component {
  RQ_COMPONENT(Canvas)
 public:
  Vector2 referenceResolution{1920.f, 1080.f};
  float matchWidthOrHeight = 1.f;
  int sortingOrder = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("referenceResolution", &Canvas::referenceResolution);
    f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.Add("sortingOrder", &Canvas::sortingOrder);
  }

  // Screen pixels per reference unit.
  float ScaleFactor() const;
  // The canvas in reference units (the screen divided by the scale factor).
  Vector2 Size() const;
  // False for a canvas inside another one.
  bool IsRoot() const;
  RectTransform::Frame RootFrame() const;

  // The screen the canvases cover, in pixels: the drawable of Graphics, or the size set
  // for tests and tools (nullopt goes back to Graphics).
  static Vector2 ScreenSize();
  static void SetScreenSizeOverride(std::optional<Vector2> size);

  static float ComputeScale(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight);

  // Enabled root canvases in drawing order (lowest sortingOrder first, then creation).
  static std::vector<Canvas*> ActiveRoots();

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableSerial = 0;
};
