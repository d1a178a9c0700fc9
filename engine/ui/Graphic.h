#pragma once
// Base of what a UI object shows (Image, Text). The UI system draws graphics in sibling
// order with the opacity of their canvas groups; a graphic with raycastTarget catches
// pointers for its object (and for the nearest handler up its parent chain).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class Selectable;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("color", &Graphic::color);
    f.Add("raycastTarget", &Graphic::raycastTarget);
  }

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  struct DrawContext {
    const RectTransform::Frame& frame;
    float groupAlpha = 1.f;  // product of the canvas groups above
  };
  virtual void OnDraw(const DrawContext& context) = 0;

  // The widget whose state colours this graphic (pressed, disabled, ...); set by it.
  void SetTintSource(Selectable* source);
  // The state colour of the widget (white without one).
  Color StateTint() const;
  // colour × state tint × group alpha: what is actually drawn.
  Color DrawColor(float groupAlpha) const;

 private:
  Ref<Selectable> tintSource;
};
