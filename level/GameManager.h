#pragma once
// The level controller. It lives for the whole run, across scene changes, and carries the
// play state between the home and level scenes: which level is current, the lives of the
// running level, the revival point, the coins picked up and the result the home page is
// to show.
//
// Two kinds of heart: inventory hearts (ItemID::Heart, one spent to start a play) and the
// lives of a level run (CurHeart, kLivesPerLevel at every load, one lost per hit).
//
// It answers the event bus: a hit (EventInGame GetAttack) costs lives, the gate
// (EventInGame WinGame) wins the level, a boss's death opens the gate and a boss's hard
// landing shakes the camera. Its timed steps (the lose delay, the boss-gate delay, the mask
// opening after a load) run on real time, so they fire under the pause page, and a later
// load does not cancel them.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/EventStruct.h"
#include "core/ILevelFlow.h"
#include "core/Singleton.h"
#include "core/ItemID.h"
#include "core/Theme.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "core/StatusInGame.h"
#include "level/TypeHome.h"
#include "core/EventDispatcher.h"

class Ball;
class CameraController;
class GateCS;
class InGame;
class Map;
class MaskPage;

class GameManager : public Singleton<GameManager>, public ILevelFlow {
  RQ_COMPONENT(GameManager)

 public:
  using StatusInGame = ::StatusInGame;
  using Callback = std::function<void()>;

  static constexpr int kLivesPerLevel = 3;
  static constexpr int kLevelsPerTheme = 30;
  static constexpr int kTargetFrameRate = 60;
  // Real-time seconds from the last life lost to leaving for the home scene.
  static constexpr float kLoseDelay = 2.f;
  // Real-time seconds from a boss's death to its gate fading in.
  static constexpr float kBossGateDelay = 2.f;
  // Real-time seconds from a map being set up to the mask opening on it.
  static constexpr float kMaskOpenDelay = 0.2f;
  // A revived ball comes back this far (world units) above its checkpoint.
  static constexpr float kRevivalRise = 2.f;

  TypeHome HomeType = TypeHome::Home;
  Theme CurTheme = Theme::GrassField;
  // Global level index: theme × 30 + index within the theme.
  int32_t CurLevel = 0;
  int32_t CurHeart = kLivesPerLevel;
  // The live copy of the current map (empty between levels; see CurMapTheme/CurMapLevel).
  Ref<Map> CurMap;
  // Where a fallen ball is brought back (raised by kRevivalRise), world units.
  Vector3 CheckPoint;
  int32_t CoinInGame = 0;
  // Ball rescued from a help box in the running level.
  ItemID BallHelp = ItemID::None;
  void SetBallHelp(ItemID ball) override { BallHelp = ball; }

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("CurTheme", &GameManager::CurTheme);
  }

  // The map of the last load, still known after the level scene has gone (the home page's
  // next and skip buttons record it as won).
  bool HasMapInfo() const { return hasMapInfo; }
  Theme CurMapTheme() const { return curMapTheme; }
  int32_t CurMapLevel() const { return curMapLevel; }

  // The scene switcher's transition mask, or nullptr.
  ::MaskPage* maskPage() const;
  // The level camera of the in-level manager, or nullptr outside a level.
  CameraController* Cam() const;
  // The live map's ball and gate, or nullptr.
  ::Ball* Ball() const;
  GateCS* Gate() const;

  // Makes global level `globalLevel` the current one for a play started straight in it (from
  // the command line or a replay), past the home page and the level map, which only offer
  // levels of unlocked themes. A win in that theme counts the theme as reached.
  void StartStraightIn(int32_t globalLevel);

  // Starts the current level. IsNextGame: free (the level after a won one); otherwise one
  // inventory heart is spent, or a held Free_Heart lets the play start without one.
  void StartGame(bool IsNextGame);
  // Starts the level picked on the level map (CurLevel already set).
  void StartGameLevel();
  // Records the finished map as won and starts CurLevel without a heart.
  void NextGame();
  // Moves on one level and starts it without a heart (after a watched video).
  void SkipLevel();
  // Once CurLevel has moved past the last level of CurTheme (a win shown on the home page,
  // a skip): opens the next theme and points CurLevel at its first level (NextTheme), or
  // says the last theme is done (LastTheme); Within while CurLevel is still in its theme.
  enum class ThemeStep { Within, NextTheme, LastTheme };
  ThemeStep StepPastFinishedTheme();

  // Loads map CurLevel mod 30 of CurTheme into the level scene behind the mask.
  void LoadLevel(Callback callBack);
  void LoadLevel(int level, Callback callBack);
  // Camera, gate, music and HUD around CurMap.
  void SetUpMap();
  // A map already in the scene when it started (a level scene opened with its map) becomes
  // the current one and is set up.
  void AdoptMap(Map* map);

  // Takes `dame` lives (a negative amount gives lives): protection while lives remain, the
  // lose sequence when none do.
  void SubTrachtHeart(int dame) override;
  void WinGame();
  // Revives the fallen ball at its checkpoint, unless the level is already lost.
  void ComeBackCheckPoint() override;

  // The level flow as the folders below it see it (in the world's services while enabled).
  Transform* CurrentMapRoot() const override;
  Map* CurrentMap() const override { return CurMap.Get(); }
  ::Theme PlayedTheme() const override;
  void AddCoinInGame(int coins) override { CoinInGame += coins; }
  int CurLevelIndex() const override { return CurLevel; }

  void BossDie(const EventStruct::EventBossDie& record);
  void ShakeCamera(const EventStruct::EventShakeCamera& record);
  void HanderEventInGame(const EventStruct::EventInGame& record);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  InGame* HUD() const;
  void ReportResult(const char* result) const;
  void OpenMaskLater();
  // Records the map of the last load as won.
  void RecordWin();

  bool hasMapInfo = false;
  Theme curMapTheme = Theme::GrassField;
  int32_t curMapLevel = 0;
  // The theme of a level started straight (StartStraightIn or test-level mode), not picked
  // from what the record unlocks.
  std::optional<::Theme> straightInTheme;
  TweenHandle loseTween;
  bool leavingForHome = false;  // the lost level's wait is over: the home scene is on its way
  int sceneLoadedToken = 0;
  TweenHandle bossTween;
  TweenHandle openTween;
  EventConnection inGameEvent;
  EventConnection shakeEvent;
  EventConnection bossDieEvent;
};
