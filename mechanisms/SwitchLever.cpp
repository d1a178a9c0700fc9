/*
 * Turns a marker's entry into orders for the linked platforms. Each one not on autoMove gets the
 * click, then the camera shot, the toggle and the move, in that order; a marker of another name
 * gets the click alone.
 */
#include "mechanisms/SwitchLever.h"

#include "core/ICinematicCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "mechanisms/MovePlatform.h"

RQ_REGISTER_COMPONENT(SwitchLever)

using Direction = MovePlatform::MovePlatformDirection;

void SwitchLever::ShowTarget() const {
  Transform* target = targetCinematic.Get();
  if (!target) return;
  if (ICinematicCamera* camera = World::Get().Services().Get<ICinematicCamera>()) camera->MoveToTarget(target, cinematicMoveSeconds);
}

void SwitchLever::OnTriggerEnter2D(Collider2D* other) {
  if (turnOnByOther()) return;
  // Tested after turnOnByOther(), so an entry refused there does not use up the swallowed one.
  if (!init) {
    init = true;
    return;
  }
  static const std::string kNoName;
  const std::string& marker = other ? other->gameObject()->name : kNoName;
  for (const Ref<MovePlatform>& ref : movePlatforms) {
    MovePlatform* platform = ref.Get();
    if (!platform || platform->autoMove) continue;
    PlaySound();
    if (marker == "On") {
      ShowTarget();
      ToggleOn();
      // The platform's stored direction picks the move: one at END is sent to the start, one at
      // START to the end.
      if (platform->direction == Direction::END) {
        platform->MoveToStart();
      } else {
        platform->MoveToEnd();
      }
    } else if (marker == "Off") {
      ShowTarget();
      ToggleOff();
      if (platform->direction == Direction::START) {
        platform->MoveToEnd();
      } else {
        platform->MoveToStart();
      }
    }
  }
}
