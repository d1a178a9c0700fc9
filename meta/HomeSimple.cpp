#include "meta/HomeSimple.h"

#include <string>

#include "core/EventStruct.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "meta/MetaPageOpeners.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(HomeSimple)

void HomeSimple::Init() {
  if (Button* button = btn_Start.Get()) {
    // The button is part of the page: the listener goes with it.
    button->onClick.AddListener([this] { OnClickStart(); });
  } else {
    Log::ErrorF("HomeSimple {}: btn_Start is not set", transform()->Path());
  }
  if (Button* button = btn_Skin.Get()) button->onClick.AddListener([] { MetaPageOpeners::OpenSkin(); });
  if (Button* button = btn_Shop.Get()) button->onClick.AddListener([] { MetaPageOpeners::OpenShop(); });
  // The ball shown follows every choice made on the skin page and the offers.
  ballChanged = EventDispatcher::Connect(
      EventCallback<EventStruct::ChangeBall>(this, [this](const EventStruct::ChangeBall&) { ShowBallInUse(); }));
}

void HomeSimple::Show() {
  gameObject()->SetActive(true);
  ShowBallInUse();
  RunResultOffers();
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

void HomeSimple::RunResultOffers() {
  GameManager* flow = GameManager::Instance();
  DataManager* data = DataManager::Instance();
  // The home scene opens afresh after every level: the offers run once per result.
  if (!flow || !data || offersRun || flow->HomeType == TypeHome::Home) return;
  offersRun = true;
  MetaPageOpeners::RunResultOffers(flow->BallHelp, data->TurnData().IdBallIDTry, nullptr);
}

void HomeSimple::OnClickStart() {
  if (GameManager* flow = GameManager::Instance()) flow->StartGame(false);
}
