/*
 * Shows the levels of the current theme as a scrolling list, two levels to a cell. Enabling the
 * page, Show and the UpdateMapAndLevel event all lead to UpdateListLevel, which copies the theme's
 * levels into lstMap, reloads the list and schedules a jump to the current level. The list gets
 * its cell count, sizes and views by calling back into this page. The home page is hidden
 * meanwhile and returns in OnClose.
 */
#include "meta/LevelPage.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/FadeInAnim.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "level/GameManager.h"
#include "meta/GroupLevel.h"
#include "meta/levelReview.h"

RQ_REGISTER_COMPONENT(LevelPage)

namespace {
// Adding and removing both build the callback here from the same object and method, so the removal
// names the listener that was added.
EventCallback<EventStruct::UpdateMapAndLevel> Callback(LevelPage* self) {
  return EventCallback<EventStruct::UpdateMapAndLevel>(self, &LevelPage::ReloadList);
}
}  // namespace

void LevelPage::Init() {
  if (ScrollView* list = myScroller.Get()) list->SetDataSource(this);
  else Log::ErrorF("LevelPage {}: myScroller is not set", transform()->Path());
  if (!groupLevel) Log::ErrorF("LevelPage {}: groupLevel (the cell template) is not set", transform()->Path());
  if (Button* b = btn_Close.Get()) b->onClick.AddListener([this] { OnClose(); });
  if (Button* b = btn_Left.Get()) b->onClick.AddListener([this] { MovePosition(false); });
  if (Button* b = btn_Right.Get()) b->onClick.AddListener([this] { MovePosition(true); });
  // The template is only copied, never shown itself.
  if (GroupLevel* cell = groupLevel.Get()) cell->gameObject()->SetActive(false);
  if (::levelReview* strip = levelReview.Get()) strip->Init(this);
}

void LevelPage::OnEnable() {
  // The newest theme is the one the player is most likely to go on with.
  if (DataManager* data = DataManager::Instance())
    if (GameManager* flow = GameManager::Instance()) flow->CurTheme = data->GetThemeCurreent();
  // Comes after CurTheme is set, since the list is built from it.
  UpdateListLevel();
  EventDispatcher::AddListener(Callback(this));
}

void LevelPage::OnDisable() {
  EventDispatcher::RemoveListener(Callback(this));
  // Both tweens move the list, so neither may run on once the page is disabled.
  tween.Kill();
  jumpTween.Kill();
}

void LevelPage::Show() {
  if (Trace::Enabled()) Trace::Text("page", "LevelPage");
  UpdateListLevel();
}

void LevelPage::ReloadList(const EventStruct::UpdateMapAndLevel&) { UpdateListLevel(); }

void LevelPage::UpdateListLevel() {
  if (::levelReview* strip = levelReview.Get()) strip->Show();
  const GameManager* flow = GameManager::Instance();
  DataManager* data = DataManager::Instance();
  theme = flow ? flow->CurTheme : ::Theme::GrassField;
  lstMap.clear();
  if (data) {
    const auto levels = data->GetLvlDataByTheme(theme).LstLevels();
    lstMap.assign(levels.begin(), levels.end());
  }
  // lstMap must be filled by now: the list takes its cell count and contents from it.
  if (ScrollView* list = myScroller.Get()) list->ReloadData(0.f);
  // Rounded up so that an odd last level still gets a cell: 7 levels make 4 cells, and the scroll
  // range 0 to 1 then has 3 steps of 1/3.
  const int cells = static_cast<int>(std::ceil(lstMap.size() * 0.5));
  // One cell (or none) has nothing to scroll: a button press covers the whole range.
  percentOneCell = cells > 1 ? 1.f / static_cast<float>(cells - 1) : 1.f;
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(false);
  MovePositionLevelShow();
}

int LevelPage::CellOfCurrentLevel() const {
  const GameManager* flow = GameManager::Instance();
  if (!flow) return 0;
  const int inTheme = flow->CurLevel - GameManager::kLevelsPerTheme * static_cast<int>(flow->CurTheme);
  return static_cast<int>(std::floor((inTheme + 1) * 0.5));
}

void LevelPage::MovePositionLevelShow() {
  // Several refreshes in a row leave one pending jump, timed from the last of them.
  jumpTween.Kill();
  Ref<LevelPage> self(this);
  jumpTween = Tween::DelayedCall(
                  kJumpDelay,
                  [self] {
                    LevelPage* page = self.Get();
                    if (!page) return;
                    // A level of another theme than the one listed has no cell here: the
                    // list stays at its start.
                    if (ScrollView* list = page->myScroller.Get()) list->JumpToIndex(page->CellOfCurrentLevel());
                  },
                  /*realTime=*/true)
                  .SetLink(this);
}

void LevelPage::MovePosition(bool IsRight) {
  ScrollView* list = myScroller.Get();
  if (!list) return;
  // Counted from where the list is now, so a press during a scroll goes one step on from that
  // point. The clamp stops at the ends: 0.9 plus 1/3 gives 1.
  const float target = std::clamp(list->NormalizedPosition() + (IsRight ? percentOneCell : -percentOneCell), 0.f, 1.f);
  tween.Kill();
  // Ends the list's own movement, which would otherwise compete with the tween for the position.
  list->StopMovement();
  Ref<ScrollView> view(list);
  tween = Tween::To(
              [view] {
                ScrollView* v = view.Get();
                return v ? v->NormalizedPosition() : 0.f;
              },
              [view](float value) {
                if (ScrollView* v = view.Get()) v->SetNormalizedPosition(value);
              },
              target, kScrollSeconds)
              .SetUpdate(true)
              .SetLink(this);
}

void LevelPage::OnClose() {
  if (FadeInAnim* fade = fadeInAnim.Get()) fade->FadeOut();
  else gameObject()->SetActive(false);
  // Home returns at once, without waiting for the fade to finish.
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(true);
}

int LevelPage::GetNumberOfCells(ScrollView&) { return static_cast<int>(std::ceil(lstMap.size() * 0.5)); }

float LevelPage::GetCellViewSize(ScrollView&, int) { return sizeWithCell; }

GameObject* LevelPage::GetCellView(ScrollView& scrollView, int dataIndex, int) {
  GroupLevel* cellTemplate = groupLevel.Get();
  if (!cellTemplate) return nullptr;
  GameObject* cell = scrollView.GetCellView(cellTemplate->gameObject());
  GroupLevel* group = cell ? cell->GetComponent<GroupLevel>() : nullptr;
  if (!group) return cell;
  // With 5 levels, cell 2 gets the level at index 4 in slot 0 and null in slot 1, as index 5 is
  // past the end. The pointers lead into lstMap and hold only until UpdateListLevel refills it.
  for (int slot = 0; slot < 2; ++slot) {
    const size_t at = static_cast<size_t>(2 * dataIndex + slot);
    group->Show(slot, at < lstMap.size() ? &lstMap[at] : nullptr, this);
  }
  return cell;
}
