/*
 * Feeds the scrolling skin grid from its own copy of the catalog and keeps the chosen ball. Show
 * refills the list and reloads the scroll view, which asks this page for the row count, height and
 * row objects. A selected cell reports to OnSelect, which moves the choice and updates the detail
 * panel. While the page is enabled, a ball-change event redraws the cells.
 */
#include "meta/SkinPage.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(SkinPage)

void SkinPage::Init() {
  if (Button* close = btn_Close.Get())
    close->onClick.AddListener([this] {
      if (FadeInAnim* fade = fadeInAnim.Get())
        fade->FadeOut();
      else
        gameObject()->SetActive(false);
    });
  if (SkinBallView* view = ballview.Get()) view->Init(this);
  // The row template is only copied; it never shows itself.
  if (GroupSkinView* row = groupSkinView.Get()) row->gameObject()->SetActive(false);
  if (ScrollView* scroll = myScroller.Get()) scroll->SetDataSource(this);
  if (!myScroller || !groupSkinView)
    Log::ErrorF("SkinPage {}: myScroller and groupSkinView must be set", transform()->Path());
}

void SkinPage::Start() {}

void SkinPage::OnEnable() {
  if (DataManager* data = DataManager::Instance()) curItemID = data->PlayerData().IndexBallUse();
  ballChanged = EventDispatcher::Connect(EventCallback<EventStruct::ChangeBall>(this, &SkinPage::ChangeBallUse));
}

void SkinPage::OnDisable() { ballChanged.Reset(); }

void SkinPage::Show() {
  if (DataManager* data = DataManager::Instance()) {
    const auto balls = data->LstBall();
    lstBallShop.assign(balls.begin(), balls.end());
    curItemID = data->PlayerData().IndexBallUse();
  }
  // Cleared before the reload, because OnSelect reads the previous cell's model, and that points
  // into the list refilled above.
  curSkinCellSelect = nullptr;
  if (ScrollView* scroll = myScroller.Get()) scroll->ReloadData(0.f);
}

const ItemData* SkinPage::BallAt(int index) const {
  // An index outside the list gives null, which marks the spare places in the last row.
  return index >= 0 && index < static_cast<int>(lstBallShop.size()) ? &lstBallShop[index] : nullptr;
}

int SkinPage::GetNumberOfCells(ScrollView&) {
  // Rounds up so a part-filled row still counts: 7 balls give (7 + 2) / 3 = 3 rows, and an empty
  // list gives 0.
  return (static_cast<int>(lstBallShop.size()) + kColumns - 1) / kColumns;
}

float SkinPage::GetCellViewSize(ScrollView&, int) { return kRowSize; }

GameObject* SkinPage::GetCellView(ScrollView& scrollView, int dataIndex, int) {
  GroupSkinView* templ = groupSkinView.Get();
  if (!templ) return nullptr;
  GameObject* rowObject = scrollView.GetCellView(templ->gameObject());
  GroupSkinView* row = rowObject ? rowObject->GetComponent<GroupSkinView>() : nullptr;
  if (!row) return rowObject;
  rowObject->SetActive(true);
  // With 7 balls, row 2 starts at item 6, and places 7 and 8 get null.
  const int first = dataIndex * kColumns;
  row->SetData(this, BallAt(first), BallAt(first + 1), BallAt(first + 2));
  return rowObject;
}

void SkinPage::ChangeBallUse(const EventStruct::ChangeBall&) {
  for (SkinCell* cell : gameObject()->GetComponentsInChildren<SkinCell>()) cell->Show();
}

void SkinPage::OnSelect(SkinCell* cell) {
  SkinCell* before = curSkinCellSelect.Get();
  // curItemID still holds the old choice here, so it must be updated after this test. A previous
  // cell that has since been given another ball is left alone.
  if (before && before != cell && before->Model() && before->Model()->ItemID() == curItemID) before->OnSelect(false);
  curSkinCellSelect = cell;
  if (cell && cell->Model()) curItemID = cell->Model()->ItemID();
  if (SkinBallView* view = ballview.Get()) view->Show(curItemID);
}
