#include "level/ListenToReLife.h"

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(ListenToReLife)

void ListenToReLife::Awake() {
  root_Position = transform()->position();
  root_Rotation = transform()->eulerAngles();
  rg2D = GetComponent<Rigidbody2D>();
  if (Rigidbody2D* body = rg2D.Get()) root_BodyType = body->bodyType();
  reLife = EventDispatcher::Connect(EventCallback<EventStruct::ReLife>(this, &ListenToReLife::SetUpReLife));
}

void ListenToReLife::OnDestroy() {
  reLife.Reset();
}

void ListenToReLife::SetUpReLife(const EventStruct::ReLife&) {
  if (gameObject()->activeInHierarchy() && !ResetWhenActive) return;
  transform()->SetPosition({root_Position.x, root_Position.y, 0.f});
  transform()->SetEulerAngles(root_Rotation);
  if (Rigidbody2D* body = rg2D.Get()) {
    body->SetBodyType(root_BodyType);
    // A plank that fell keeps its fall speed otherwise, and a kinematic one would drift
    // away at it for ever.
    body->SetVelocity(Vector2::zero());
    body->SetAngularVelocity(0.f);
  }
  gameObject()->SetActive(true);
}
