#pragma once
// One level button of the level map: its number, locked / open / passed looks, a boss mark
// for a boss level and a marker on the level to play next. An open or passed level starts
// when pressed (a heart is spent); a locked one does nothing.
//
// Content: "txtLevel", "objSelect", "bot_BG" (0 locked, 2 open), "mid_Status" (0 the
// number, 2 the boss mark), "top_Tick" (0 the lock, 1 the tick), "btn_Select".
#include <optional>

#include "data/LevelsTheme.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Button;
class DisplayObjects;
class GameObject;
class LevelPage;
class Text;

class LevelShow : public Component {
  RQ_COMPONENT(LevelShow)

 public:
  enum class State { Lock, Doing, Pass };

  // The number's colour on a level without a boss.
  static constexpr Color kNumberColor{254.f / 255.f, 246.f / 255.f, 165.f / 255.f, 1.f};

  Ref<Text> txtLevel;
  Ref<GameObject> objSelect;
  Ref<DisplayObjects> bot_BG;
  Ref<DisplayObjects> mid_Status;
  Ref<DisplayObjects> top_Tick;
  Ref<Button> btn_Select;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("txtLevel", &LevelShow::txtLevel);
    f.Add("objSelect", &LevelShow::objSelect);
    f.Add("bot_BG", &LevelShow::bot_BG);
    f.Add("mid_Status", &LevelShow::mid_Status);
    f.Add("top_Tick", &LevelShow::top_Tick);
    f.Add("btn_Select", &LevelShow::btn_Select);
  }

  const std::optional<LevelsTheme::MapFile>& CurMap() const { return curMap; }
  State CurState() const { return state; }

  void Show(LevelPage* page, const LevelsTheme::MapFile& map);
  void SetUpDoing();
  void SetPass();
  void SetUpLock();
  void OnSelect(bool OnSelect);

  void Awake() override;

 private:
  void ShowStatus();

  std::optional<LevelsTheme::MapFile> curMap;
  Ref<LevelPage> levelPage;
  State state = State::Lock;
};
