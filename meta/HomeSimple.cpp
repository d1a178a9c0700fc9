#include "meta/HomeSimple.h"

#include <string>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(HomeSimple)

void HomeSimple::Init() {
  if (Button* button = btn_Start.Get()) {
    // The button is part of the page: the listener goes with it.
    button->onClick.AddListener([this] { OnClickStart(); });
  } else {
    Log::ErrorF("HomeSimple {}: btn_Start is not set", transform()->Path());
  }
}

void HomeSimple::Show() {
  gameObject()->SetActive(true);
  ShowBallInUse();
  if (SoundManager* sound = FindObjectOfType<SoundManager>()) sound->PlayMusic(SoundManager::MusicTag::Home);
}

void HomeSimple::ShowBallInUse() {
  SkeletonRenderer* view = ballView.Get();
  DataManager* data = DataManager::Instance();
  if (!view || !data) return;
  const ItemData* ball = data->GetItemDataByID(data->PlayerData().IndexBallUse());
  if (!ball) return;
  view->initialSkinName = std::to_string(ball->BallID);
  view->Initialize(true);
}

void HomeSimple::OnClickStart() {
  if (GameManager* flow = GameManager::Instance()) flow->StartGame(false);
}
