#pragma once
// The level map: a strip of theme tiles (levelReview) over a horizontally scrolling list of
// the selected theme's levels, two level buttons (LevelShow) to a cell (GroupLevel).
// Opening it selects the newest unlocked theme and, a moment later, jumps the list to the
// level to play; while it is open a theme unlocked elsewhere re-lists at once.
//
// Content: "btn_Close", "myScroller" (a horizontal ScrollView), "groupLevel" (the hidden
// cell template), "levelReview", "btn_Left", "btn_Right", "sizeWithCell", "fadeInAnim".
#include <vector>

#include "core/EventStruct.h"
#include "core/PageBase.h"
#include "data/LevelsTheme.h"
#include "data/Theme.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/IScrollViewDataSource.h"

class Button;
class FadeInAnim;
class GroupLevel;
class ScrollView;
class levelReview;

class LevelPage : public PageBase, public IScrollViewDataSource {
  RQ_COMPONENT(LevelPage)

 public:
  // Seconds of real time between listing and the jump to the level to play.
  static constexpr float kJumpDelay = 0.2f;
  static constexpr float kScrollSeconds = 0.2f;

  Ref<Button> btn_Close;
  Ref<ScrollView> myScroller;
  Ref<GroupLevel> groupLevel;
  Ref<::levelReview> levelReview;
  Ref<Button> btn_Left;
  Ref<Button> btn_Right;
  // Width of one cell, canvas units.
  float sizeWithCell = 260.f;
  Ref<FadeInAnim> fadeInAnim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_Close", &LevelPage::btn_Close);
    f.Add("myScroller", &LevelPage::myScroller);
    f.Add("groupLevel", &LevelPage::groupLevel);
    f.Add("levelReview", &LevelPage::levelReview);
    f.Add("btn_Left", &LevelPage::btn_Left);
    f.Add("btn_Right", &LevelPage::btn_Right);
    f.Add("sizeWithCell", &LevelPage::sizeWithCell);
    f.Add("fadeInAnim", &LevelPage::fadeInAnim);
  }

  ::Theme theme = ::Theme::GrassField;
  std::vector<LevelsTheme::MapFile> lstMap;
  float percentOneCell = 1.f;

  void Init() override;
  void Show() override;
  void UpdateListLevel();
  void ReloadList(const EventStruct::UpdateMapAndLevel& record);
  void MovePosition(bool IsRight);
  void MovePositionLevelShow();
  void OnClose();
  // The cell the delayed jump goes to: the one holding CurLevel in the listed theme.
  int CellOfCurrentLevel() const;

  int GetNumberOfCells(ScrollView& scrollView) override;
  float GetCellViewSize(ScrollView& scrollView, int dataIndex) override;
  GameObject* GetCellView(ScrollView& scrollView, int dataIndex, int cellIndex) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle tween;
  TweenHandle jumpTween;
};
