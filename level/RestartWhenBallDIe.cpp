/*
 * Records the rotation once in Awake and restores it on each ReLife event until OnDestroy drops
 * the connection.
 */
#include "level/RestartWhenBallDIe.h"

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(RestartWhenBallDIe)

void RestartWhenBallDIe::Awake() {
  root_Rotation = transform()->eulerAngles();
  reLife = EventDispatcher::Connect(EventCallback<EventStruct::ReLife>(this, &RestartWhenBallDIe::SetUpReLife));
}

void RestartWhenBallDIe::OnDestroy() {
  reLife.Reset();
}

void RestartWhenBallDIe::SetUpReLife(const EventStruct::ReLife&) {
  // An object whose parent is switched off also counts as inactive here, so it is turned back even
  // without ResetWhenActive.
  if (gameObject()->activeInHierarchy() && !ResetWhenActive) return;
  transform()->SetEulerAngles(root_Rotation);
  gameObject()->SetActive(true);
}
