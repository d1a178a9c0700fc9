// The seven-day reward calendar in the game's own home scene: the home badge, the page's
// tiles and claim button, the claim through the reward page, and the rules of the calendar
// (missed days, midnight, the week's wrap, restarts and a device clock turned either way).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerDataCodec.h"
#include "engine/core/GameObject.h"
#include "meta/DailyRewardPage.h"
#include "meta/DailyRewardShow.h"
#include "meta/RewardBall.h"
#include "meta/RewardPage.h"
#include "meta/SkinBallView.h"
#include "meta/SkinPage.h"
#include "meta/SpinPage.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using metatest::kNow;
using metatest::Step;
using metatest::StepSeconds;

constexpr const char* kDailyBadge = "BtnStyle/HomeSet/LeftColumn/btn_DailyReward/Badge";
constexpr const char* kDailyButton = "BtnStyle/HomeSet/LeftColumn/btn_DailyReward";

class DailyRewardTest : public metatest::HomeFixture {
 protected:
  DailyRewardSave& Save() { return data->PlayerData().DailyRewardSave; }

  // Presses the home page's daily button: the calendar opens over the hidden home page.
  DailyRewardPage* Open() {
    Transform* t = home->transform()->Find(kDailyButton);
    EXPECT_NE(t, nullptr);
    if (t) t->gameObject()->GetComponent<Button>()->Press();
    Step();
    page = UIManager::Instance()->GetPageByType<DailyRewardPage>();
    EXPECT_NE(page, nullptr);
    return page;
  }

  // The statuses of the seven tiles, as "0122222".
  std::string Statuses() const {
    std::string out;
    for (const auto& tile : page->lstDailyShow) out += std::to_string(tile->CurrentStatus());
    return out;
  }

  bool CanClaim() const { return page->btn_Claim->interactable && !page->bgClaim->activeSelf(); }

  // What the reward page offers, as "Coin 100".
  std::string Offered() const {
    std::string out;
    for (const ItemStack& s : UIManager::Instance()->RewardPage<RewardPage>()->ClaimStacks())
      out += std::string(out.empty() ? "" : ", ") + ItemIDName(s.ItemID) + " " + std::to_string(s.Amount);
    return out;
  }

  // The claim button, then the reward page's own claim (the reward page flies the icons and
  // credits them when they land).
  // A single ball goes through the ball popup instead.
  void ClaimAndTake() {
    page->btn_Claim->Press();
    Step();
    StepSeconds(1.0);
    RewardBall* ball = UIManager::Instance()->RewardBall<RewardBall>();
    if (ball && ball->gameObject()->activeSelf())
      ball->btn_Claim->Press();
    else
      UIManager::Instance()->RewardPage<RewardPage>()->Claim();
    StepSeconds(3.0);
  }

  // The game closes (the record is stored) and starts again with the device clock at `clock`.
  void Restart(const DateTime& clock) {
    const std::string stored = PlayerDataCodec::Encode(data->PlayerData());
    LocalClock::Set(clock);
    data->PlayerData() = *PlayerDataCodec::Decode(stored).record;
  }

  DailyRewardPage* page = nullptr;
};

TEST_F(DailyRewardTest, ANewPlayerClaimsDayOneAtOnceThroughTheRewardPageAndTheBadgeGoes) {
  OpenHome();
  EXPECT_TRUE(Shows(kDailyBadge)) << "a new record's last claim is in year 1";
  Open();
  EXPECT_FALSE(home->gameObject()->activeSelf()) << "the home page hides under the calendar";
  EXPECT_EQ(Statuses(), "1222222");
  EXPECT_EQ(page->CurDailyShow(), page->lstDailyShow[0].Get());
  EXPECT_EQ(page->lstDailyShow[0]->txtBanner->text, "Day 1");
  EXPECT_EQ(page->lstDailyShow[6]->txtBanner->text, "Day 7");
  EXPECT_EQ(page->lstDailyShow[0]->txtDescriptiton->text, "x100");
  EXPECT_TRUE(CanClaim());
  EXPECT_FALSE(page->btn_ClaimX2->gameObject()->activeSelf());

  const int coins = data->PlayerData().GetItemStackByID(ItemID::Coin).Amount;
  page->btn_Claim->Press();
  Step();
  RewardPage* reward = UIManager::Instance()->RewardPage<RewardPage>();
  EXPECT_TRUE(reward->gameObject()->activeSelf());
  EXPECT_EQ(Offered(), "Coin 100");
  EXPECT_FALSE(reward->CanX2()) << "the calendar's reward is not doubled";
  EXPECT_EQ(Save().IndexReward, 0);
  EXPECT_EQ(Save().TimeLastGeTReward, SaveTime::Format(kNow));
  EXPECT_EQ(Statuses(), "0222222");
  EXPECT_FALSE(CanClaim());
  EXPECT_FALSE(page->lstDailyShow[0]->border->activeSelf());
  EXPECT_TRUE(page->lstDailyShow[0]->claim->activeSelf());
  StepSeconds(1.0);
  reward->Claim();
  StepSeconds(3.0);
  EXPECT_EQ(data->PlayerData().GetItemStackByID(ItemID::Coin).Amount, coins + 100);

  page->btn_Close->Press();
  StepSeconds(0.5);
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_FALSE(Shows(kDailyBadge)) << "claimed today";
  page->btn_Claim->Press();  // a press that reaches the covered button gives nothing
  EXPECT_EQ(Save().IndexReward, 0);
}

TEST_F(DailyRewardTest, MissedDaysNeverSkipTheCalendarAndASecondClaimWaitsForTheNextDate) {
  OpenHome();
  Open();
  ClaimAndTake();
  // Two days later the calendar offers day 2, not day 3.
  LocalClock::Set(kNow.AddDays(2));
  page->Show();
  EXPECT_EQ(Statuses(), "0122222");
  ClaimAndTake();
  EXPECT_EQ(Save().IndexReward, 1);
  EXPECT_EQ(data->PlayerData().GetItemStackByID(ItemID::Heart).Amount, 6 + 2) << "day 2 gives two hearts";
  // The same date, later on: nothing more, and the claimed day is today's tile.
  LocalClock::Set(kNow.AddDays(2).AddSeconds(8 * 3600));
  page->Show();
  EXPECT_EQ(Statuses(), "0022222");
  EXPECT_EQ(page->CurDailyShow(), page->lstDailyShow[1].Get());
  EXPECT_FALSE(CanClaim());
}

TEST_F(DailyRewardTest, TheBadgeComesBackAtLocalMidnightWhileTheHomePageShows) {
  LocalClock::Set(*DateTime::ParseIso("2026-12-23T23:59:30"));
  OpenHome();
  Open();
  ClaimAndTake();
  page->btn_Close->Press();
  StepSeconds(0.5);
  EXPECT_FALSE(Shows(kDailyBadge));
  StepSeconds(25.0);
  EXPECT_FALSE(Shows(kDailyBadge)) << "still the 23rd";
  StepSeconds(5.0);
  EXPECT_TRUE(Shows(kDailyBadge)) << "the 24th has begun";
  Open();
  EXPECT_EQ(Statuses(), "0122222");
}

TEST_F(DailyRewardTest, AfterTheSeventhDayTheWeekStartsAgainAtDayOne) {
  Save().IndexReward = 5;
  Save().TimeLastGeTReward = SaveTime::Format(kNow.AddDays(-1));
  OpenHome();
  Open();
  EXPECT_EQ(Statuses(), "0000001");
  ClaimAndTake();
  EXPECT_EQ(Save().IndexReward, 6);
  EXPECT_EQ(data->PlayerData().GetItemStackByID(ItemID::Ball_23).Amount, 1) << "day 7 gives its ball";
  EXPECT_EQ(Statuses(), "0000000");

  LocalClock::Set(kNow.AddDays(1));
  page->Show();
  // Day 1 is claimable again; days 2 to 7 are to come (they keep last week's dimming).
  EXPECT_EQ(Statuses(), "1222222");
  EXPECT_EQ(page->CurDailyShow(), page->lstDailyShow[0].Get());
  EXPECT_TRUE(page->lstDailyShow[0]->border->activeSelf());
  EXPECT_FALSE(page->lstDailyShow[3]->border->activeSelf());
  EXPECT_FALSE(page->lstDailyShow[3]->claim->activeSelf());
  ClaimAndTake();
  EXPECT_EQ(Save().IndexReward, 0);
}

TEST_F(DailyRewardTest, AClaimHoldsAcrossARestartOnTheSameDay) {
  OpenHome();
  Open();
  ClaimAndTake();
  Restart(kNow.AddSeconds(3600));
  EXPECT_FALSE(DailyRewardPage::ClaimAvailable());
  Restart(kNow.AddDays(1));
  EXPECT_TRUE(DailyRewardPage::ClaimAvailable());
}

TEST_F(DailyRewardTest, TurningTheClockBackNeverGivesASecondClaimOnOneDay) {
  // The last claim was three days ago; today the player turns the clock back a day, claims,
  // and turns it forward to today again: still one claim for today.
  Save().IndexReward = 0;
  Save().TimeLastGeTReward = SaveTime::Format(kNow.AddDays(-3));
  OpenHome();
  EXPECT_TRUE(Shows(kDailyBadge));
  Restart(kNow.AddDays(-1));
  EXPECT_TRUE(DailyRewardPage::ClaimAvailable()) << "the last claim is older still";
  Open();
  ClaimAndTake();
  EXPECT_EQ(Save().IndexReward, 1);
  EXPECT_EQ(Save().LastTimeDate().Date(), kNow.Date()) << "stamped with the latest time seen, not the turned clock";
  Restart(kNow.AddSeconds(60));
  EXPECT_FALSE(DailyRewardPage::ClaimAvailable());
  page->Show();
  page->Claim();
  EXPECT_EQ(Save().IndexReward, 1);

  // Turned back after a claim: nothing, also once the turned clock reaches a new date.
  Restart(kNow.AddDays(-5));
  StepSeconds(1.0);
  EXPECT_FALSE(DailyRewardPage::ClaimAvailable());
  Restart(kNow.AddDays(1));
  EXPECT_TRUE(DailyRewardPage::ClaimAvailable()) << "the real next day";
}

TEST_F(DailyRewardTest, AClaimStampedInTheFutureCountsAsMadeTodaySoTheCalendarWaitsOneDay) {
  Save().IndexReward = 2;
  Save().TimeLastGeTReward = "6/1/2031 9:00:00 AM";
  OpenHome();
  EXPECT_FALSE(Shows(kDailyBadge));
  Restart(kNow.AddDays(1));
  EXPECT_TRUE(DailyRewardPage::ClaimAvailable());
  EXPECT_EQ(Save().GetIndexRewardNext(), 3) << "the calendar itself is kept";
}

TEST_F(DailyRewardTest, TurningTheClockForwardGivesOneClaimAndTurningItBackUndoesNothing) {
  OpenHome();
  Open();
  ClaimAndTake();
  // Four days ahead: one claim (day 2), like waiting four days would give.
  Restart(kNow.AddDays(4));
  page->Show();
  EXPECT_EQ(Statuses(), "0122222");
  ClaimAndTake();
  page->Claim();
  EXPECT_EQ(Save().IndexReward, 1);
  // Back to the real time: the calendar has already seen the 27th, so the real 24th, 25th
  // and 26th bring nothing more.
  Restart(kNow.AddDays(1));
  EXPECT_FALSE(DailyRewardPage::ClaimAvailable());
  Restart(kNow.AddDays(3));
  EXPECT_FALSE(DailyRewardPage::ClaimAvailable());
  Restart(kNow.AddDays(5));
  EXPECT_TRUE(DailyRewardPage::ClaimAvailable());
}

}  // namespace

namespace {

// The skin page sends a player who wants a calendar or wheel ball to the page that gives it.
TEST_F(DailyRewardTest, ABallGivenByTheCalendarOrTheWheelOpensItsPageFromTheSkinPage) {
  OpenHome();
  UIManager* ui = UIManager::Instance();
  ui->Show<SkinPage>(true);
  Step();
  SkinPage* skins = ui->GetPageByType<SkinPage>();
  ASSERT_NE(skins, nullptr);
  SkinBallView* view = skins->ballview.Get();
  ASSERT_NE(view, nullptr);

  view->Show(ItemID::Ball_19);
  view->BuyBall();
  Step();
  DailyRewardPage* daily = ui->GetPageByType<DailyRewardPage>();
  ASSERT_NE(daily, nullptr);
  EXPECT_TRUE(daily->gameObject()->activeSelf());
  daily->Close();
  StepSeconds(0.5);

  view->Show(ItemID::Ball_11);
  view->BuyBall();
  Step();
  SpinPage* spin = ui->GetPageByType<SpinPage>();
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->gameObject()->activeSelf());
}

}  // namespace
