#include "level/GameManager.h"

#include <string>

#include "ads/AdsBridge.h"
#include "ads/HandleAnalytics.h"
#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "ball/BoundCS.h"
#include "core/EventDispatcher.h"
#include "core/MaskPage.h"
#include "core/RootManager.h"
#include "core/SceneGame.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "data/Language.h"
#include "data/Map.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/CameraController.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "level/GateCS.h"
#include "level/InGame.h"
#include "level/InGameManager.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(GameManager)

namespace {
using EventInGame = EventStruct::EventInGame;
using EventShakeCamera = EventStruct::EventShakeCamera;
using EventBossDie = EventStruct::EventBossDie;
}  // namespace

::MaskPage* GameManager::maskPage() const {
  SceneGame* scenes = SceneGame::Instance();
  return scenes ? scenes->MaskPage() : nullptr;
}

CameraController* GameManager::Cam() const {
  InGameManager* level = InGameManager::Instance();
  return level ? level->Cam() : nullptr;
}

::Ball* GameManager::Ball() const {
  const Map* map = CurMap.Get();
  return map ? map->Ball() : nullptr;
}

GateCS* GameManager::Gate() const {
  const Map* map = CurMap.Get();
  GameObject* gate = map ? map->Gate() : nullptr;
  return gate ? gate->GetComponent<GateCS>() : nullptr;
}

InGame* GameManager::HUD() const {
  InGameManager* level = InGameManager::Instance();
  return level ? level->UIInGame() : nullptr;
}

void GameManager::Awake() {
  Singleton::Awake();
  if (!enabled()) return;  // a duplicate on its way out
  Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::Start() {
  HomeType = TypeHome::Home;
  DataManager* data = DataManager::Instance();
  if (!data) return;
  ::PlayerData& player = data->PlayerData();
  // A run started straight in a level (a tester's --level) has already chosen it.
  const bool inLevel =
      World::Get().Scenes().GetActiveScene().buildIndex == static_cast<int>(SceneGame::TypeScene::InGame);
  if (!inLevel) {
    const ThemeSave* progress = player.GetThemeSaveByTheme(CurTheme);
    CurLevel = (progress ? progress->Level : 0) + static_cast<int32_t>(CurTheme) * kLevelsPerTheme;
    // A finished theme (progress 30) starts the game in the next one.
    CurTheme = static_cast<Theme>(CurLevel / kLevelsPerTheme);
  }
  Log::InfoF("CURRNT: {}", CurLevel);
  if (const char* language = LanguageName(player.SettingSave.Language)) Localization::SetLanguage(language);
}

void GameManager::OnEnable() {
  inGameEvent = EventDispatcher::Connect(EventCallback<EventInGame>(this, &GameManager::HanderEventInGame));
  shakeEvent = EventDispatcher::Connect(EventCallback<EventShakeCamera>(this, &GameManager::ShakeCamera));
  bossDieEvent = EventDispatcher::Connect(EventCallback<EventBossDie>(this, &GameManager::BossDie));
  // The ball, the level objects and the sound manager reach the level flow through this, so
  // none of them includes it.
  World::Get().Services().Provide<ILevelFlow>(this);
  // The way home after a lost level ends when the home scene is up: from then on the level
  // map's buttons start levels again.
  Ref<GameManager> self(this);
  sceneLoadedToken = World::Get().Scenes().AddSceneLoaded([self](const Scene& scene, LoadSceneMode) {
    if (GameManager* flow = self.Get(); flow && scene.buildIndex == static_cast<int>(SceneGame::TypeScene::Home))
      flow->leavingForHome = false;
  });
}

Transform* GameManager::CurrentMapRoot() const {
  const Map* map = CurMap.Get();
  return map ? map->transform() : nullptr;
}

::Theme GameManager::PlayedTheme() const {
  if (const Map* map = CurMap.Get()) return map->Theme();
  // Between the map's removal and the next load the flow still knows what was played.
  if (HasMapInfo()) return CurMapTheme();
  return CurTheme;
}

void GameManager::OnDisable() {
  inGameEvent.Reset();
  shakeEvent.Reset();
  bossDieEvent.Reset();
  World::Get().Services().Withdraw<ILevelFlow>(this);
  World::Get().Scenes().RemoveSceneLoaded(sceneLoadedToken);
  sceneLoadedToken = 0;
}

// ---- starting a play --------------------------------------------------------------------

void GameManager::StartGame(bool IsNextGame) {
  const RootManager* root = RootManager::Instance();
  DataManager* data = DataManager::Instance();
  SceneGame* scenes = SceneGame::Instance();
  if (root && root->testLevel) {
    CurLevel = root->levelTest;
    straightInTheme = static_cast<::Theme>(CurLevel / kLevelsPerTheme);
    // The level's own theme: a tester's level 31 is the forest's second, not the field's.
    CurTheme = *straightInTheme;
    if (scenes) scenes->LoadScene(SceneGame::TypeScene::InGame, true);
  } else if (data && CurLevel == data->MaxLevel) {
    TextNotify::ShowIfAny("LV" + std::to_string(CurLevel + 1) + "  is coming soon");
  } else if (data) {
    ::PlayerData& player = data->PlayerData();
    // The purchase comes first: a player who holds hearts spends one even with a
    // Free_Heart, which is never used up.
    if (IsNextGame || player.BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1)) ||
        player.EnoughItem(ItemStack(ItemID::Free_Heart, 1))) {
      if (scenes) scenes->LoadScene(SceneGame::TypeScene::InGame, true);
    } else {
      TextNotify::ShowIfAny(Localization::Get("Dont Enough Heart"));
    }
  }
  HandleAnalytics::LogEventWithString(std::string(HandleAnalytics::LEVEL_PLAY) + std::to_string(CurLevel));
}

void GameManager::StartStraightIn(int32_t globalLevel) {
  CurLevel = globalLevel;
  CurTheme = static_cast<::Theme>(globalLevel / kLevelsPerTheme);
  straightInTheme = CurTheme;
}

void GameManager::StartGameLevel() {
  DataManager* data = DataManager::Instance();
  if (!data || leavingForHome) return;
  ::PlayerData& player = data->PlayerData();
  if (player.BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1)) ||
      player.EnoughItem(ItemStack(ItemID::Free_Heart, 1))) {
    // A retry paid for during the lost level's wait is the way out of it: the way home that
    // was pending must not follow.
    loseTween.Kill();
    if (SceneGame* scenes = SceneGame::Instance()) scenes->LoadScene(SceneGame::TypeScene::InGame, false);
  } else if (TextNotify* notice = TextNotify::Instance()) {
    notice->Show(Localization::Get("Dont Enough Heart"));
  }
}

void GameManager::RecordWin() {
  DataManager* data = DataManager::Instance();
  if (!hasMapInfo || !data) return;
  ::PlayerData& player = data->PlayerData();
  // A play started straight in a level of a theme the record has not reached was allowed all
  // the same, so its theme counts as reached. A player who goes through the level map only
  // ever starts levels of unlocked themes: this skips nothing for them.
  if (straightInTheme == curMapTheme && !player.GetThemeSaveByTheme(curMapTheme)) player.AddTheme(curMapTheme);
  data->Win(curMapTheme, curMapLevel);
}

void GameManager::NextGame() {
  if (hasMapInfo)
    RecordWin();
  else
    Log::Warning("GameManager: no level has been played yet; nothing is recorded as won");
  StartGame(true);
}

GameManager::ThemeStep GameManager::StepPastFinishedTheme() {
  DataManager* data = DataManager::Instance();
  if (!data) return ThemeStep::Within;
  const int t = static_cast<int>(CurTheme);
  if (CurLevel < data->GetLvlDataByTheme(CurTheme).AmountLevel() + kLevelsPerTheme * t) return ThemeStep::Within;
  if (CurTheme == ::Theme::Factory || t >= static_cast<int>(data->MaxTheme)) return ThemeStep::LastTheme;
  const auto next = static_cast<::Theme>(t + 1);
  data->PlayerData().AddTheme(next);
  CurTheme = next;
  CurLevel = kLevelsPerTheme * (t + 1);
  EventDispatcher::Dispatch(EventStruct::UpdateMapAndLevel{});
  return ThemeStep::NextTheme;
}

void GameManager::SkipLevel() {
  ++CurLevel;
  // Skipping a theme's last level goes on into the next theme, as winning it does; the
  // level number alone would start level 1 of the old theme again under a new number.
  StepPastFinishedTheme();
  NextGame();
  if (AdsBridge::HasController())
    AdsBridge::CheckReloadCMP_With_Level(CurLevel, [](bool reload) {
      if (!reload) AdsBridge::showIntertital(true, false, "BACK");
    });
}

// ---- results ------------------------------------------------------------------------------

void GameManager::ReportResult(const char* result) const {
  RunReport::Finish(result);
  RunReport::Set("level", CurLevel);
  RunReport::Set("lives", CurHeart);
  RunReport::Set("coins", CoinInGame);
}

void GameManager::WinGame() {
  RecordWin();
  HomeType = TypeHome::Win;
  ReportResult("win");
  if (SceneGame* scenes = SceneGame::Instance()) scenes->LoadScene(SceneGame::TypeScene::Home, true);
  // Asked at once, while the mask is still closing; the home page moves CurLevel on.
  if (AdsBridge::HasController())
    AdsBridge::CheckReloadCMP_With_Level(CurLevel, [](bool reload) {
      if (!reload) AdsBridge::showIntertital(true, false, "BACK");
    });
}

void GameManager::HanderEventInGame(const EventInGame& record) {
  switch (record.status) {
    case StatusInGame::GetAttack:
      SubTrachtHeart(record.Amount);
      break;
    case StatusInGame::WinGame:
      WinGame();
      break;
    case StatusInGame::None:
      break;
  }
}

void GameManager::SubTrachtHeart(int dame) {
  CurHeart -= dame;
  EventDispatcher::Dispatch(EventStruct::EventLivesChange(CurHeart));
  ::Ball* ball = Ball();
  if (CurHeart > 0) {
    if (ball) ball->GetProtect();
    return;
  }
  EventDispatcher::Dispatch(EventStruct::PlayerLoser{});
  if (ball) ball->SetUpBallLose();
  HomeType = TypeHome::Lose;
  ReportResult("lose");
  // One way home per lost level, whatever else hurts the ball meanwhile.
  if (loseTween.IsActive()) return;
  Ref<GameManager> self(this);
  loseTween = Tween::DelayedCall(
                  kLoseDelay,
                  [self] {
                    if (GameManager* flow = self.Get()) flow->leavingForHome = true;
                    if (AdsBridge::HasController()) AdsBridge::showIntertital(true, false, "BACK");
                    if (SceneGame* scenes = SceneGame::Instance())
                      scenes->LoadScene(SceneGame::TypeScene::Home, true);
                  },
                  /*realTime=*/true)
                  .SetLink(this);
}

void GameManager::ComeBackCheckPoint() {
  if (CurHeart <= 0) return;
  EventDispatcher::Dispatch(EventStruct::ReLife{});
  if (::Ball* ball = Ball()) ball->Relife({CheckPoint.x, CheckPoint.y + kRevivalRise, 0.f});
  if (InGame* hud = HUD()) {
    hud->HideMagnetTimer();
    hud->HideUndieTimer();
  }
}

void GameManager::BossDie(const EventBossDie&) {
  Log::Info("----BossDie");
  Ref<GameManager> self(this);
  bossTween = Tween::DelayedCall(
                  kBossGateDelay,
                  [self] {
                    Log::Info("----DelayedCall");
                    if (GameManager* flow = self.Get())
                      if (GateCS* gate = flow->Gate()) gate->FadeInAppear();
                  },
                  /*realTime=*/true)
                  .SetLink(this);
}

void GameManager::ShakeCamera(const EventShakeCamera&) {
  if (CameraController* cam = Cam()) cam->Shake("Earthquake");
  DataManager* data = DataManager::Instance();
  if (data && data->PlayerData().SettingSave.OnVibration) Platform::Vibrate();
}

// ---- loading a map ------------------------------------------------------------------------

void GameManager::LoadLevel(Callback callBack) { LoadLevel(CurLevel % kLevelsPerTheme, std::move(callBack)); }

void GameManager::LoadLevel(int level, Callback callBack) {
  leavingForHome = false;
  Ref<GameManager> self(this);
  auto whenClosed = [self, level, callBack = std::move(callBack)] {
    GameManager* flow = self.Get();
    if (!flow) return;
    if (Map* old = flow->CurMap.Get()) {
      GameObject* oldMap = old->gameObject();
      // Out of play at once: its bodies and listeners must not meet the new map's this frame.
      oldMap->SetActive(false);
      ::Destroy(oldMap);
      flow->CurMap = nullptr;
      if (CameraController* cam = flow->Cam()) {
        Transform* t = cam->transform();
        t->SetPosition({0.f, 0.f, t->position().z});
      }
    }
    flow->CurHeart = kLivesPerLevel;
    flow->CoinInGame = 0;
    flow->BallHelp = ItemID::None;
    EventDispatcher::Dispatch(EventStruct::EventLivesChange(flow->CurHeart));
    if (InGame* hud = flow->HUD()) {
      hud->HideMagnetTimer();
      hud->HideUndieTimer();
    }

    DataManager* data = DataManager::Instance();
    const LevelsTheme::MapFile* file = data ? data->GetMap(level, flow->CurTheme, /*hasDefault=*/true) : nullptr;
    if (!file) {
      Log::ErrorF("GameManager: the {} catalog has no level {} and no first level to fall back on",
                  ThemeName(flow->CurTheme), level);
    } else {
      // Known before the copy is built, so the level's texts can already show its number.
      flow->hasMapInfo = true;
      flow->curMapTheme = file->theme;
      flow->curMapLevel = file->levelMap;
      InGameManager* levelScene = InGameManager::Instance();
      Transform* parent = levelScene ? levelScene->transform() : nullptr;
      // The catalog parsed the file already; a map without the parse is read now.
      const LoadResult loaded = file->document ? ContentLoader::LoadJson(*file->document, file->file.string(), parent)
                                               : ContentLoader::LoadFile(file->file, parent);
      Map* map = loaded.root ? loaded.root->GetComponent<Map>() : nullptr;
      if (loaded.root && !map) {
        Log::ErrorF("GameManager: level file {} has no Map on its root object", file->file.string());
        ::Destroy(loaded.root);
      }
      if (map) {
        map->transform()->SetLocalPosition(Vector3::zero());
        flow->CurMap = map;
        flow->curMapTheme = map->Theme();
        flow->curMapLevel = map->LevelMap();
        flow->SetUpMap();
      }
    }
    if (callBack) callBack();
    // The level waits behind the cover: its ball hops in and a held key rolls it from the
    // moment the player sees it, not some steps before.
    if (::MaskPage* mask = flow->maskPage()) mask->HoldGameUntilOpen();
    flow->OpenMaskLater();
  };
  if (::MaskPage* mask = maskPage()) {
    mask->StartClose(whenClosed, /*hasTarget=*/true);
  } else {
    whenClosed();
  }
}

void GameManager::OpenMaskLater() {
  Ref<GameManager> self(this);
  openTween = Tween::DelayedCall(
                  kMaskOpenDelay,
                  [self] {
                    if (GameManager* flow = self.Get())
                      if (::MaskPage* mask = flow->maskPage()) mask->StartOpen(nullptr, /*hasTarget=*/true);
                  },
                  /*realTime=*/true)
                  .SetLink(this);
}

void GameManager::AdoptMap(Map* map) {
  if (!map || CurMap.Get()) return;
  CurMap = map;
  hasMapInfo = true;
  curMapTheme = map->Theme();
  curMapLevel = map->LevelMap();
  SetUpMap();
}

void GameManager::SetUpMap() {
  Map* map = CurMap.Get();
  if (!map) {
    Log::Error("GameManager: SetUpMap without a loaded map");
    return;
  }
  ::Ball* ball = map->Ball();
  if (!ball) Log::ErrorF("GameManager: map \"{}\" names no ball", map->gameObject()->name);
  CameraController* cam = Cam();
  if (cam) {
    cam->RemoveAllCameraTargets();
    if (ball) cam->AddCameraTarget(ball->transform(), 1.f, 1.f, 0.f);
  }
  if (ball) CheckPoint = ball->transform()->position();
  if (::MaskPage* mask = maskPage()) mask->SetLevelTarget(ball ? ball->transform() : nullptr);
  // The controls drive this map's ball from now on, without asking for it at every press.
  if (InGame* hud = HUD()) hud->BindControls(ball ? ball->BallMove() : nullptr);
  if (cam) {
    cam->rightBoundary = map->RightBoundary();
    // A fall never shows the underside of the world: the view goes no lower than the top of
    // the zone under the level, and a falling ball drops out of sight there.
    cam->useBottomBoundary = false;
    for (const BoundCS* zone : map->gameObject()->GetComponentsInChildren<BoundCS>())
      if (const Collider2D* area = zone->GetComponent<Collider2D>()) {
        const float top = area->bounds().max.y;
        if (!cam->useBottomBoundary || top > cam->bottomBoundary) cam->SetBottomBoundary(top);
      }
  }
  // Every level begins with a hop.
  if (ball)
    if (::BallMove* move = ball->BallMove()) move->JumpAddForce(1.f);

  const bool hasBoss = map->Boss() != nullptr;
  // A boss level's gate shows up only once the boss is dead.
  if (GameObject* gate = map->Gate()) gate->SetActive(!hasBoss);
  LevelAudio::PlayMusic(hasBoss ? LevelAudio::Music::PkBoss : LevelAudio::Music::Theme);
  if (InGameManager* levelScene = InGameManager::Instance()) levelScene->SetUpInGame();
}
