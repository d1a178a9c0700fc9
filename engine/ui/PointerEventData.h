#pragma once
// What a widget learns about one pointer (a finger, the mouse, or a key acting as a press).
// The UI system keeps one per pointer for as long as it is down and hands the same record
// to every handler of that pointer, so a release always knows who took the press.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct PointerEventData {
  static constexpr int kMousePointerId = -1;
  // Click() presses with this id; keys use ids from kFirstKeyPointerId downwards.
  static constexpr int kClickPointerId = -2;
  static constexpr int kFirstKeyPointerId = -100;

  int pointerId = 0;
  Vector2 position;  // screen pixels, y down
  Vector2 delta;  // movement since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  Vector2 scrollDelta;  // wheel steps (y > 0: away from the player)
  Ref<GameObject> rawPointerPress;  // the topmost object under the press
  Ref<GameObject> pointerPress;  // the object whose handlers took the press; gets the release
  Ref<GameObject> pointerDrag;  // the object that would scroll if the pointer moves on
  Ref<GameObject> pointerCurrentRaycast;  // the topmost object under the pointer now
  bool dragging = false;
  bool eligibleForClick = false;  // cleared once a drag takes the pointer over
  bool fromKey = false;  // a key bound to the widget made this press
};
