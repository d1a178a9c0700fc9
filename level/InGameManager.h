#pragma once
// The level scene's manager: it owns the level camera, the HUD, the pause page and the
// boss entrance, and when the level scene starts it has the level flow load the current
// map under its own object.
#include "core/ICinematicCamera.h"
#include "core/Singleton.h"
#include "engine/content/ComponentType.h"

class CameraController;
class GateBoss;
class InGame;
class PausePage;
class Transform;

class InGameManager : public Singleton<InGameManager>, public ICinematicCamera {
  RQ_COMPONENT(InGameManager)

 public:
  // Seconds a camera travel holds on its target before it returns to the ball.
  static constexpr float kCinematicHold = 0.1f;

  // The level camera: follow targets, boundaries, shake presets and cinematic travels.
  Ref<CameraController> cam;
  Ref<InGame> uiInGame;
  Ref<::PausePage> pausePage;
  Ref<::GateBoss> gateBoss;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("cam", &InGameManager::cam);
    f.Add("uiInGame", &InGameManager::uiInGame);
    f.Add("pausePage", &InGameManager::pausePage);
    f.Add("gateBoss", &InGameManager::gateBoss);
  }

  CameraController* Cam() const { return cam.Get(); }
  InGame* UIInGame() const { return uiInGame.Get(); }
  ::PausePage* PausePage() const { return pausePage.Get(); }
  ::GateBoss* GateBoss() const { return gateBoss.Get(); }

  // After every map load: brings in the boss of a boss level, then fills the HUD.
  void SetUpInGame();
  // The window lost the focus (alt-tab): a level in play opens its pause page, so the game
  // waits for the player instead of rolling on unseen.
  void OnApplicationFocus(bool focus);
  // A camera travel to `trans` over `seconds`, a short hold, and back to the ball (levers
  // show the door they open).
  void MoveToTarget(Transform* trans, float seconds) override;

  // The camera travels are offered to level objects in the world's services while this
  // manager lives.
  void Init() override;
  void OnDestroy() override;
  void Start() override;
};
