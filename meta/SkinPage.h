#pragma once
// Every ball of the catalog in a scrolling grid of rows of three, with a detail panel that
// buys, tries or selects the chosen ball. The home page stays visible underneath.
//
// Content: "btn_Close": Button, "ballview": SkinBallView, "myScroller": ScrollView (this page
// fills it), "groupSkinView": the row template (a GroupSkinView), "fadeInAnim": FadeInAnim.
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "core/FadeInAnim.h"
#include "core/ItemID.h"
#include "core/PageBase.h"
#include "data/ItemData.h"
#include "engine/content/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/IScrollViewDataSource.h"
#include "engine/ui/ScrollView.h"
#include "meta/GroupSkinView.h"
#include "meta/SkinBallView.h"
#include "meta/SkinCell.h"

class SkinPage : public PageBase, public IScrollViewDataSource {
  RQ_COMPONENT(SkinPage)

 public:
  static constexpr int kColumns = 3;
  static constexpr float kRowSize = 260.f;

  Ref<Button> btn_Close;
  Ref<SkinBallView> ballview;
  Ref<ScrollView> myScroller;
  Ref<GroupSkinView> groupSkinView;
  Ref<FadeInAnim> fadeInAnim;
  ItemID curItemID = ItemID::None;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_Close", &SkinPage::btn_Close);
    f.Add("ballview", &SkinPage::ballview);
    f.Add("myScroller", &SkinPage::myScroller);
    f.Add("groupSkinView", &SkinPage::groupSkinView);
    f.Add("fadeInAnim", &SkinPage::fadeInAnim);
  }

  void Init() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;

  void OnSelect(SkinCell* cell);
  void ChangeBallUse(const EventStruct::ChangeBall& e);
  SkinCell* CurSkinCellSelect() const { return curSkinCellSelect.Get(); }
  void SetLstBallShop(std::vector<ItemData> balls) { lstBallShop = std::move(balls); }
  const std::vector<ItemData>& LstBallShop() const { return lstBallShop; }

  int GetNumberOfCells(ScrollView& scrollView) override;
  float GetCellViewSize(ScrollView& scrollView, int dataIndex) override;
  GameObject* GetCellView(ScrollView& scrollView, int dataIndex, int cellIndex) override;

 private:
  const ItemData* BallAt(int index) const;

  Ref<SkinCell> curSkinCellSelect;
  std::vector<ItemData> lstBallShop;
  EventConnection ballChanged;
};
