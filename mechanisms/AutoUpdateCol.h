#pragma once
// Fits a box collider to its sprite's drawn size, for content whose art is resized.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class BoxCollider2D;
class SpriteRenderer;

class AutoUpdateCol : public Component {
  RQ_COMPONENT(AutoUpdateCol)

 public:
  Ref<SpriteRenderer> img;  // default: the sprite on the same object
  Ref<BoxCollider2D> boxCollider;  // default: the box on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("img", &AutoUpdateCol::img);
    f.Add("boxCollider", &AutoUpdateCol::boxCollider);
  }

  void AutoReCol();
  void Awake() override;
};
