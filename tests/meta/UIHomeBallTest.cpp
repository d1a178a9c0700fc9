/*
 * Presses the home page's ball picker and checks what it shows against what the player's record
 * holds. The arrows move the previewed ball, and that ball decides which of three buttons is up:
 * buy, select or in use. Buying writes to the player's record, while trying a ball writes to the
 * turn's data and leaves the owned choice alone. Later tests change the record directly, to show
 * that the preview follows it without a press.
 */
#include "meta/UIHomeBall.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/DisplayObjects.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using metatest::Step;
using metatest::StepSeconds;

class UIHomeBallTest : public metatest::HomeFixture {
 protected:
  // The base fixture must be set up before the home page can open, and the ball panel is taken
  // from that page.
  void SetUp() override {
    HomeFixture::SetUp();
    OpenHome(TypeHome::Home);
    ball = home->uiBall.Get();
    ASSERT_NE(ball, nullptr);
    first = data->LstBall().front().ItemID();
    last = data->LstBall().back().ItemID();
  }
  // 0 buy, 1 select, 2 in use; -1 when none shows.
  int State() const {
    for (int i = 0; i < 3; ++i)
      if (ball->managerBtn->CheckActiveByIndex(i)) return i;
    return -1;
  }
  // The preview's skin is named by the ball's BallID, not by its ItemID.
  std::string Skin() const { return ball->_skeletonGraphic->initialSkinName; }

  UIHomeBall* ball = nullptr;
  ItemID first = ItemID::None;
  ItemID last = ItemID::None;
};

TEST_F(UIHomeBallTest, TheArrowsStepThroughEveryBallAndWrapAtBothEnds) {
  ASSERT_EQ(data->LstBall().size(), 24u);
  EXPECT_EQ(ball->curItemBall, ItemID::Ball_0) << "the ball in use";
  ball->btn_Left->Press();
  EXPECT_EQ(ball->curItemBall, last);
  EXPECT_EQ(Skin(), std::to_string(data->LstBall().back().BallID));
  ball->btn_right->Press();
  EXPECT_EQ(ball->curItemBall, first);
  std::vector<ItemID> seen;
  // The walk starts on the first ball and records after each press, so the last of the 24 entries
  // is the first ball again.
  for (int i = 0; i < 24; ++i) {
    ball->btn_right->Press();
    seen.push_back(ball->curItemBall);
  }
  EXPECT_EQ(seen.back(), first) << "24 steps come round to the start";
  std::sort(seen.begin(), seen.end());
  // std::unique only drops equal neighbours, which is why the list is sorted first. It returns the
  // end when there are no duplicates.
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "every ball once";
}

TEST_F(UIHomeBallTest, TheButtonsFollowWhatThePlayerHolds) {
  EXPECT_EQ(State(), 2) << "the ball in use";
  ball->NextIDBall(1);
  EXPECT_EQ(State(), 0) << "a ball not owned is for sale";
  EXPECT_NE(ball->priceShow->text.find("500"), std::string::npos) << ball->priceShow->text;

  // A Free_Skin lets every ball be selected; selecting one not owned tries it.
  data->PlayerData().AddItem(ItemStack(ItemID::Free_Skin, 1));
  for (int i = 0; i < 5; ++i) {
    ball->NextIDBall(1);
    EXPECT_EQ(State(), 1) << static_cast<int>(ball->curItemBall);
  }
  const ItemID tried = ball->curItemBall;
  ball->btn_Use->Press();
  // The tried ball is kept in the turn's data. IndexBallUse() gives it precedence, while IndexBall
  // still names the owned ball.
  EXPECT_EQ(data->TurnData().IdBallIDTry, tried);
  EXPECT_EQ(data->PlayerData().IndexBall, static_cast<int>(ItemID::Ball_0)) << "the owned ball stays";
  EXPECT_EQ(data->PlayerData().IndexBallUse(), tried);
  EXPECT_EQ(State(), 2);
}

TEST_F(UIHomeBallTest, BuyingSelectsTheBallOrSaysTheCoinsAreShort) {
  ball->NextIDBall(1);  // 500 coins
  const int coins = Amount(ItemID::Coin);
  ball->btn_Buy->Press();
  EXPECT_EQ(Amount(ItemID::Ball_1), 1);
  EXPECT_EQ(Amount(ItemID::Coin), coins - 500);
  EXPECT_EQ(data->PlayerData().IndexBallUse(), ItemID::Ball_1);
  EXPECT_EQ(State(), 2);

  ball->NextIDBall(1);  // 800 coins, more than is left
  // Cleared so that the notice checked below comes from this press.
  noticeText->text.clear();
  ball->btn_Buy->Press();
  EXPECT_EQ(Amount(ItemID::Ball_2), 0);
  EXPECT_EQ(Amount(ItemID::Coin), coins - 500);
  EXPECT_EQ(noticeText->text, "Coin not enough");
  EXPECT_EQ(State(), 0);
}

TEST_F(UIHomeBallTest, TryingABallForAVideoMakesItTheTriedBall) {
  ball->NextIDBall(1);
  ball->btn_Try->Press();
  // The second press comes while the first video is pending and must not ask for another.
  ball->btn_Try->Press();
  EXPECT_EQ(AdsBridge::VideoRequests(), 1);
  StepSeconds(AdsBridge::kVideoSeconds + 0.05);
  EXPECT_EQ(data->TurnData().IdBallIDTry, ItemID::Ball_1);
  EXPECT_EQ(State(), 2);
  const auto& events = HandleAnalytics::Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "TRY_TOMATO"), events.end());
}

TEST_F(UIHomeBallTest, ThePreviewFollowsTheBallInUseWhereverItChanges) {
  data->PlayerData().AddItem(ItemStack(ItemID::Ball_4, 1));
  // Set on the record with no press and no step in between, so the panel has to react to the
  // change itself.
  data->PlayerData().SetIndexBallUse(ItemID::Ball_4);
  EXPECT_EQ(ball->curItemBall, ItemID::Ball_4);
  EXPECT_EQ(Skin(), std::to_string(data->GetItemDataByID(ItemID::Ball_4)->BallID));
  EXPECT_EQ(State(), 2);
}

}  // namespace
