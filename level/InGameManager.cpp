/*
 * Links the scene's start, map set-up, camera travels and focus loss to the game manager, the HUD
 * and the boss entrance. Start either has a level loaded or adopts a map already in the scene, and
 * SetUpInGame then works on the game manager's current map. The wired parts are checked before
 * use, so a missing one skips its own step.
 */
#include "level/InGameManager.h"

#include "ball/Ball.h"

#include "core/SceneGame.h"
#include "data/Map.h"
#include "engine/core/World.h"
#include "engine/render/CameraController.h"
#include "level/GameManager.h"
#include "level/GateBoss.h"
#include "level/IBoss.h"
#include "level/InGame.h"
#include "core/LevelAudio.h"
#include "level/PausePage.h"

RQ_REGISTER_COMPONENT(InGameManager)

void InGameManager::Init() { World::Get().Services().Provide<ICinematicCamera>(this); }

void InGameManager::OnDestroy() {
  // Withdrawn before the base class cleans up, so the service does not outlast the manager.
  World::Get().Services().Withdraw<ICinematicCamera>(this);
  Singleton::OnDestroy();
}

void InGameManager::Start() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  SceneGame* scenes = SceneGame::Instance();
  if (scenes && scenes->CurScene() == SceneGame::TypeScene::InGame) {
    flow->LoadLevel(nullptr);
    LevelAudio::PlayAmbient();
    return;
  }
  // A level scene opened with its map already in it (level authoring, tests).
  if (!flow->CurMap)
    if (Map* map = ::FindObjectOfType<Map>()) flow->AdoptMap(map);
}

void InGameManager::SetUpInGame() {
  GameManager* flow = GameManager::Instance();
  const Map* map = flow ? flow->CurMap.Get() : nullptr;
  if (map && map->Boss())
    if (::GateBoss* entrance = gateBoss.Get())
      if (IBoss* boss = map->Boss()->GetComponent<IBoss>()) entrance->Show(boss);
  // Runs for maps without a boss too, which hides a boss bar left from the map before.
  if (InGame* hud = uiInGame.Get()) hud->HanderUI();
}

void InGameManager::MoveToTarget(Transform* trans, float seconds) {
  CameraController* camera = cam.Get();
  if (!camera || !trans) return;
  // One travel at a time: the newest replaces the one before.
  if (!camera->cinematicTargets.empty()) {
    // Removal goes by the target's pointer, so an entry whose target no longer exists has to be
    // erased by position instead.
    Transform* first = camera->cinematicTargets.front().target.Get();
    if (first) {
      camera->RemoveCinematicTarget(first);
    } else {
      camera->cinematicTargets.erase(camera->cinematicTargets.begin());  // its object is gone
    }
  }
  camera->AddCinematicTarget(trans, seconds, kCinematicHold, 1.f, CameraController::Ease::EaseOut);
  camera->PlayCinematic();
}

void InGameManager::OnApplicationFocus(bool focus) {
  // Only losing the focus matters; getting it back leaves the pause page open.
  if (focus) return;
  ::PausePage* page = pausePage.Get();
  // A page that is already open is left alone, so Show is not run on it a second time.
  if (!page || page->gameObject()->activeSelf()) return;
  const GameManager* flow = GameManager::Instance();
  const ::Ball* ball = flow ? flow->Ball() : nullptr;
  // A level already won or lost goes its way; there is nothing left to pause.
  if (!ball || ball->status == ::Ball::BallStatus::Win || ball->status == ::Ball::BallStatus::Die) return;
  page->gameObject()->SetActive(true);
  page->Show();
}
