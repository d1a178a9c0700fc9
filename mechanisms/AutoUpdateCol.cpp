#include "mechanisms/AutoUpdateCol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

RQ_REGISTER_COMPONENT(AutoUpdateCol)

void AutoUpdateCol::Awake() {
  if (!img) img = GetComponent<SpriteRenderer>();
  if (!boxCollider) boxCollider = GetComponent<BoxCollider2D>();
}

void AutoUpdateCol::AutoReCol() {
  const SpriteRenderer* sprite = img.Get();
  BoxCollider2D* box = boxCollider.Get();
  if (!sprite || !box) return;
  // The collider's size is local, like the sprite's drawn size: the object's scale applies to both.
  box->SetSize(sprite->DrawnSize());
}
