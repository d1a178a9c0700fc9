#include "mechanisms/DropItem.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(DropItem)

void DropItem::Awake() {
  if (!rg2D) rg2D = GetComponent<Rigidbody2D>();
}

void DropItem::CollisionBall(Ball*) {
  Rigidbody2D* body = rg2D.Get();
  if (!body || body->bodyType() == RigidbodyType2D::Dynamic) return;
  // The wait started by the first touch runs on: a touch while it runs changes nothing.
  if (tween.IsActive()) return;
  tween = Tween::DelayedCall(timeDelay, [this] {
            if (Rigidbody2D* b = rg2D.Get()) {
              b->SetBodyType(RigidbodyType2D::Dynamic);
              b->WakeUp();
            }
          }, true).SetLink(this);
}

void DropItem::OnDisable() { tween.Kill(); }
