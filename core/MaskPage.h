#pragma once
// The iris transition between scenes: a see-through window in a covering layer that
// closes onto a point of the screen (the ball when leaving a level, the middle of the
// world otherwise), covers the screen while the next scene loads, and opens again.
//
//   close: iris shrinks to sizeTarget over timeChange, holds 0.5 s, shrinks to nothing over
//          timeChange / 2, then the cover shows and the callback runs (2 s by default);
//   open:  the cover goes, the iris grows from its size to 3000 over timeChange, then hides
//          and the callback runs.
// Every step runs on real time, so a transition asked for under the pause page completes.
// A new request stops the running one; the stopped request's callback never runs. A close
// on a closed mask calls back at once; an open on a mask that is not closed does nothing.
//
// Sizes and points are in screen pixels (y down from the top-left), the space of the camera's
// WorldToScreenPoint; the iris object is laid out in canvas units from them.
//
// Content: "imageRayCast": a full-screen input blocker, "imageDefaul": the full-screen cover,
// "imageActive": the iris (a point-anchored rect whose size is the window; the covering
// parts are its children, laid out around it).
#include <functional>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"

class MaskPage : public Component {
  RQ_COMPONENT(MaskPage)

 public:
  using Callback = std::function<void()>;

  static constexpr float kClosePauseSeconds = 0.5f;
  static constexpr float kOpenSize = 3000.f;
  static constexpr float kMenuWindowSize = 400.f;
  // The window left around the ball is this share of the screen height.
  static constexpr float kLevelWindowShare = 0.2f;

  float timeChange = 1.f;
  Ref<GameObject> imageRayCast;
  Ref<GameObject> imageDefaul;
  Ref<RectTransform> imageActive;
  Callback CallBack;
  Vector3 posTarget;
  Vector2 sizeTarget;
  Ref<Transform> levelTarget;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("timeChange", &MaskPage::timeChange);
    f.Add("imageRayCast", &MaskPage::imageRayCast);
    f.Add("imageDefaul", &MaskPage::imageDefaul);
    f.Add("imageActive", &MaskPage::imageActive);
  }

  void StartClose(Callback callback, bool hasTarget);
  void StartOpen(Callback callback, bool hasTarget);
  // Aims the iris: at the level target in a level (or the world's origin), with the window
  // size of the scene; without a target only the size (nothing) is set.
  void SetUpTargetLogic(bool hasTarge);
  // What the iris closes onto in a level: the level flow hands in the ball when it sets up a
  // map. Once that object is gone the iris closes onto the world's origin.
  void SetLevelTarget(Transform* target) { levelTarget = target; }

  // Game time stands still from now until the mask opens (or goes): a level built behind the
  // cover starts when the player can see it, whether it came from the level map, a retry or
  // straight from the command line, with a key already held taking hold on its first step.
  // Nothing happens unless the cover shows.
  void HoldGameUntilOpen();
  bool HoldsGame() const { return holding; }

  // The cover shows: the screen is hidden.
  bool IsClosed() const;
  // A close or an open is under way.
  bool IsMoving() const { return tween.IsActive(); }
  // The iris window, in screen pixels.
  Vector2 IrisSize() const;
  void SetIrisSize(Vector2 pixels);
  // The screen point the iris is centred on.
  Vector2 IrisCenter() const;

  void Start() override;
  void OnDisable() override;

 private:
  TweenHandle SizeTween(Vector2 to, float duration);
  void MoveIris(Vector2 screenPoint);
  void BringToFront();
  void ReleaseGame();

  TweenHandle tween;
  bool requested = false;
  bool holding = false;
};
