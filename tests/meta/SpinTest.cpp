// The lucky spin in the game's own home scene: the home badge and its timer, the page's
// four ways to spin, the wheel's turn, weighted walk and fixed slots, and the free spin's
// cooldown under a device clock turned either way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/AdsBridge.h"
#include "data/DataManager.h"
#include "data/PlayerDataCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "meta/ControllerAnimWheel.h"
#include "meta/CountSpineTime.h"
#include "core/Extentions.h"
#include "meta/RewardBall.h"
#include "meta/RewardPage.h"
#include "meta/SpinPage.h"
#include "meta/WheelController.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using metatest::kNow;
using metatest::Step;
using metatest::StepSeconds;

// Both constants are transform paths in the home scene. Open() resolves the button path from the
// home page's transform, and the badge path is the button's own path with one more child.
constexpr const char* kSpinBadge = "BtnStyle/HomeSet/LeftColumn/btn_Spine/Badge";
constexpr const char* kSpinButton = "BtnStyle/HomeSet/LeftColumn/btn_Spine";
// A spin: the turn and the six flashes, and a frame to spare.
constexpr double kSpinSeconds = WheelController::kTurnSeconds + WheelController::kFlashSeconds * 6 + 0.1;

// Drives the wheel through the page's real buttons. The order is OpenHome(), then Open(), and only
// then may page and wheel be used, since both are null until Open() fills them. Tests that need
// another record change it through Save(), SetCoins() or Give() before the home scene opens.
class SpinTest : public metatest::HomeFixture {
 protected:
  // A reference into the live record, so writing through it sets up a test without going through
  // the game.
  SpinSave& Save() { return data->PlayerData().SpineSave; }
  int Coins() { return data->PlayerData().GetItemStackByID(ItemID::Coin).Amount; }
  // Sets the balance outright instead of adding to it, so a test can stand one coin short of a
  // price.
  void SetCoins(int amount) { data->PlayerData().GetItemStackByID(ItemID::Coin).Amount = amount; }
  void Give(ItemID id) { data->PlayerData().GetItemStackByID(id).Amount = 1; }
  Pack WheelPack(int i) const { return data->LstWheelReward()[i]; }
  // The pack must hold at least one reward, since front() on an empty list is undefined.
  static ItemID First(const Pack& pack) { return pack.LstReward().front().ItemID; }

  // Presses the home button as a player would and gives the page one step to come up before asking
  // UIManager for it. The checks are EXPECT because a gtest ASSERT returns void and cannot be used
  // in a method with a result, hence the null guards.
  SpinPage* Open() {
    Transform* t = home->transform()->Find(kSpinButton);
    EXPECT_NE(t, nullptr);
    if (t) t->gameObject()->GetComponent<Button>()->Press();
    Step();
    page = UIManager::Instance()->GetPageByType<SpinPage>();
    EXPECT_NE(page, nullptr);
    wheel = page ? page->wheelCtrl.Get() : nullptr;
    return page;
  }
  RewardPage* Reward() const { return UIManager::Instance()->RewardPage<RewardPage>(); }
  // Closes the reward page without taking anything, as between two spins of a test.
  void PutRewardAway() {
    // Both popups are closed, because a result that is a ball opens the ball popup and other
    // results open the reward page.
    Reward()->gameObject()->SetActive(false);
    UIManager::Instance()->RewardBall<RewardBall>()->gameObject()->SetActive(false);
  }

  // Looks at both children, 0 for the free look and 1 for the countdown with the price, so showing
  // the two at once fails as well.
  bool ShowsFreeLook() const {
    return page->objDisplayBtn_Free->CheckActiveByIndex(0) && !page->objDisplayBtn_Free->CheckActiveByIndex(1);
  }

  // One spin with the free button (free or paid), played out; the result's first pack.
  Pack SpinWithFreeButton() {
    // Whether this costs coins is left to the game: after the cooldown it is free, during it the
    // same press pays.
    page->btn_SpineFree->Press();
    StepSeconds(kSpinSeconds);
    EXPECT_FALSE(wheel->IsWheel());
    EXPECT_EQ(wheel->LstResult().size(), 1u);
    // The EXPECT above does not stop the method, so an empty result list must be caught here
    // before front() is called.
    const Pack result = wheel->LstResult().empty() ? Pack() : wheel->LstResult().front();
    PutRewardAway();
    return result;
  }

  // Stands for a save, a clock change and a new launch. The record is encoded under the old clock
  // and decoded under the new one, so the order of the lines matters. The world is not reset, so
  // page and wheel stay valid, but an open page still shows what it drew before.
  void Restart(const DateTime& clock) {
    const std::string stored = PlayerDataCodec::Encode(data->PlayerData());
    LocalClock::Set(clock);
    data->PlayerData() = *PlayerDataCodec::Decode(stored).record;
  }

  SpinPage* page = nullptr;
  WheelController* wheel = nullptr;
};

TEST_F(SpinTest, ANewPlayerSpinsFreeAtOnceThenTheButtonCountsDownAtThePaidPrice) {
  OpenHome();
  EXPECT_TRUE(Shows(kSpinBadge)) << "a new record's last free spin is in year 1";
  Open();
  EXPECT_FALSE(home->gameObject()->activeSelf());
  EXPECT_TRUE(ShowsFreeLook());
  EXPECT_EQ(page->txt_Btn_Coin->text, "2500 <sprite=\"coin\" name=\"coin\">");
  // Read before the press, as the angle turned is worked out from the difference.
  const float before = wheel->wheel->localEulerAngles().z;

  page->btn_SpineFree->Press();
  EXPECT_TRUE(wheel->IsWheel());
  EXPECT_EQ(Save().amountWheel, 1);
  // The stamp is set at the press, not at the stop, so the time the wheel turns already counts
  // towards the cooldown.
  EXPECT_EQ(Save().LasTimeSpineFree, SaveTime::Format(kNow));
  EXPECT_EQ(Coins(), 600) << "the free spin costs nothing";
  // The button's look is checked a step after the press, when the page has had a frame to redraw
  // it.
  Step();
  EXPECT_FALSE(ShowsFreeLook());
  EXPECT_EQ(page->txt_Btn_Free->text, "Free in 15:00 \n 300 <sprite=\"coin\" name=\"coin\">");

  StepSeconds(WheelController::kTurnSeconds);
  // At least ten full turns, and stopped on a slot boundary's middle: a whole number of
  // slots, with the slot under the pointer the one in the result.
  const float turned = before - wheel->wheel->localEulerAngles().z;
  // Ten turns over eight slots make 80 ticks. The count is needed because the slot check below
  // would pass for a wheel that never turned.
  EXPECT_GE(wheel->Ticks(), 80) << "the pointer ticked over every peg it passed";
  // A slot spans 360 / 8 = 45 degrees. The difference of the two angles can be negative, so 36000
  // is added first: it is 800 slots, which keeps the remainder and makes the argument positive.
  EXPECT_NEAR(std::fmod(turned + 3600.f * 10, 45.f), 0.f, 0.01f);
  EXPECT_TRUE(wheel->imgLight->gameObject()->activeSelf()) << "the light flashes at the stop";
  EXPECT_FALSE(Reward()->gameObject()->activeSelf()) << "not before the flashing ends";
  StepSeconds(WheelController::kFlashSeconds * 6 + 0.1);
  EXPECT_FALSE(wheel->IsWheel());
  ASSERT_EQ(wheel->LstResult().size(), 1u);
  // The slot is not fixed for a first spin, so the test accepts either kind of reward and checks
  // the popup that belongs to it.
  if (Extentions::IsBall(First(wheel->LstResult().front()))) {
    EXPECT_TRUE(UIManager::Instance()->RewardBall<RewardBall>()->gameObject()->activeSelf()) << "a ball has its popup";
  } else {
    EXPECT_TRUE(Reward()->gameObject()->activeSelf());
    EXPECT_TRUE(Reward()->CanX2()) << "a spin's reward may be doubled by video";
    EXPECT_EQ(Reward()->ClaimStacks().size(), 1u);
  }
  EXPECT_TRUE(page->objDisplayBtn_Free->CheckActiveByIndex(1));
  // The text matches 14:50 to 14:59, so the countdown has run during the spin without the test
  // naming the exact second.
  EXPECT_NE(page->txt_Btn_Free->text.find("Free in 14:5"), std::string::npos) << page->txt_Btn_Free->text;
}

TEST_F(SpinTest, PressingTheSpinButtonsWhileTheWheelTurnsSpendsNothing) {
  OpenHome();
  Open();
  page->btn_SpineFree->Press();
  // Taken after the accepted press, so a second stamp by the ignored press would show as a
  // difference.
  const std::string stamped = Save().LasTimeSpineFree;
  StepSeconds(1.0);
  // Compared with the count at this point, so the check does not depend on requests made earlier.
  const int videos = AdsBridge::VideoRequests();
  page->btn_SpineFree->Press();
  page->btn_SpineAds->Press();
  page->btn_SpineCoin->Press();
  EXPECT_EQ(Save().amountWheel, 1);
  EXPECT_EQ(Coins(), 600) << "neither the paid spin nor the batch is taken";
  EXPECT_EQ(Save().LasTimeSpineFree, stamped);
  EXPECT_EQ(AdsBridge::VideoRequests(), videos) << "no video is asked for";
  // Nor can the page be closed mid-spin.
  page->btn_Close->Press();
  StepSeconds(0.5);
  EXPECT_TRUE(page->gameObject()->activeSelf());
  EXPECT_EQ(noticeText->text, "The wheel is spinning");
  // Plays the spin out to show that none of the ignored presses was kept and started a second spin
  // at the stop.
  StepSeconds(kSpinSeconds);
  EXPECT_EQ(Save().amountWheel, 1);
}

TEST_F(SpinTest, DuringTheCooldownTheSameButtonSpinsForCoinsOrSilentlyDoesNothing) {
  OpenHome();
  Open();
  // The first spin is free and the second costs 300, which takes the 600 coins to 300.
  SpinWithFreeButton();
  SpinWithFreeButton();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Save().amountWheel, 2) << "a bought spin counts";
  // One coin below the price of 300, the closest balance that must be refused.
  SetCoins(299);
  // Cleared so that an earlier notice cannot be taken for an answer to this press.
  noticeText->text.clear();
  page->btn_SpineFree->Press();
  EXPECT_FALSE(wheel->IsWheel());
  EXPECT_EQ(Coins(), 299);
  EXPECT_EQ(Save().amountWheel, 2);
  EXPECT_TRUE(noticeText->text.empty());
}

TEST_F(SpinTest, TheCooldownEndsAfterNineHundredSecondsOnTheButtonAndTheBadgeTogether) {
  OpenHome();
  Open();
  SpinWithFreeButton();
  page->btn_Close->Press();
  StepSeconds(0.5);
  EXPECT_FALSE(Shows(kSpinBadge));
  CountSpineTime* timer = CountSpineTime::Instance();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->IsCounting());
  int heard = 0;
  // The listener is registered under this as its key and counts into a local variable, so it must
  // be removed before the test returns.
  timer->AddActionUpdate(this, [&](std::chrono::seconds) { ++heard; });
  // Coarse frames (the longest a frame's game time gets): 900 seconds in 9000 steps.
  const double elapsed = kSpinSeconds + 0.5;
  // Stops about two seconds before the 900 are up, with the time already played taken off. The
  // three seconds stepped afterwards then cross the end.
  for (int i = 0; i < static_cast<int>((SpinSave::SECOND_COUNTDOWN - elapsed - 2) / 0.1); ++i) World::Get().Frame(0.1);
  EXPECT_FALSE(Shows(kSpinBadge)) << "a moment before the end";
  // A lower bound: the listener has to be told of the countdown all along, not just at its end.
  EXPECT_GT(heard, 800);
  StepSeconds(3.0);
  EXPECT_TRUE(Shows(kSpinBadge));
  timer->RemoveActionUpdate(this);
  Open();
  EXPECT_TRUE(ShowsFreeLook());
  SpinWithFreeButton();
  // A paid spin would have left 300.
  EXPECT_EQ(Coins(), 600) << "free again";
}

// The press counts first and the slot is chosen by the new count, so a record at 9 makes the tenth
// spin. Each case runs with its ball missing and with it owned: the slot stays the same, but an
// owned ball is replaced by pack 2.
TEST_F(SpinTest, TheTenthFiftiethAndHundredFiftiethCountedSpinsLandOnTheirSlots) {
  struct Case {
    int before;
    int slot;
    ItemID ball;
  } cases[] = {{9, 6, ItemID::Ball_11}, {49, 3, ItemID::Ball_17}, {149, 5, ItemID::Ball_22}};
  for (const Case& c : cases)
    for (bool owned : {false, true}) {
      SCOPED_TRACE(std::to_string(c.before + 1) + (owned ? " ball owned" : " ball not owned"));
      // All six cases run inside one test, so the world and the fixture are built anew for each
      // and none inherits the ball or the count of the one before.
      World::Reset();
      SetUp();
      Save().amountWheel = c.before;
      // A day ago is well past the 900 seconds, so the press is a free spin.
      Save().LasTimeSpineFree = SaveTime::Format(kNow.AddDays(-1));
      if (owned) Give(c.ball);
      OpenHome();
      Open();
      const Pack result = SpinWithFreeButton();
      EXPECT_EQ(Save().amountWheel, c.before + 1);
      EXPECT_EQ(wheel->CurIndexSlot(), c.slot);
      EXPECT_EQ(First(result), owned ? First(WheelPack(2)) : c.ball);
      EXPECT_EQ(First(wheel->lstWheelSlot[c.slot]->Item()), owned ? First(WheelPack(2)) : c.ball)
          << "an owned ball's slot shows the stand-in pack";
      TearDown();
    }
}

// A fixed slot goes by the count. A video spin leaves it at 10, so the rule for the tenth spin
// applies once more.
TEST_F(SpinTest, AVideoSpinIsNotCountedSoOneRightAfterTheTenthLandsOnSlotSixAgain) {
  Save().amountWheel = 9;
  OpenHome();
  Open();
  EXPECT_EQ(First(SpinWithFreeButton()), ItemID::Ball_11);
  AdsBridge::SetVideoResultForTests(true);
  page->btn_SpineAds->Press();
  Step();
  page->btn_SpineFree->Press();  // while the video plays: it owes its own spin
  // Still 600: the tenth spin was free, and the press during the video was not taken as a paid
  // spin.
  EXPECT_EQ(Coins(), 600);
  StepSeconds(AdsBridge::kVideoSeconds + 0.2);
  EXPECT_TRUE(wheel->IsWheel()) << "the watched video spins the wheel";
  StepSeconds(kSpinSeconds);
  EXPECT_EQ(Save().amountWheel, 10);
  EXPECT_EQ(wheel->CurIndexSlot(), 6);
  // The wheel already stands on slot 6 and has to stop there again, so it makes the bare ten
  // turns, 10 × 8 = 80 ticks.
  EXPECT_EQ(wheel->Ticks(), 80) << "ten full turns and no slot more";

  AdsBridge::SetVideoResultForTests(false);
  PutRewardAway();
  page->btn_SpineAds->Press();
  StepSeconds(AdsBridge::kNoVideoSeconds + 0.5);
  EXPECT_FALSE(wheel->IsWheel()) << "no video, no spin";
  // Takes the forced video result off again, so it does not carry over to later tests.
  AdsBridge::SetVideoResultForTests(std::nullopt);
}

// Starting at 45, the batch counts 46 to 55, so the 50th is its fifth result, index 4. Several
// seeds are tried because that result has to hold whatever the other nine draws give.
TEST_F(SpinTest, TheBatchOfTenCountsTenSkipsTheWheelAndGivesTheFiftiethOnlyWhileItsBallIsMissing) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "Ball_17 held" : "Ball_17 missing");
    World::Reset();
    SetUp();
    Save().amountWheel = 45;
    SetCoins(5000);
    if (held) Give(ItemID::Ball_17);
    OpenHome();
    Open();
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      wheel->SetSeedForTests(seed);
      // Count and coins are put back for each seed, since the batch before left them at 55 and
      // 2500. The reward is put away unclaimed, so Ball_17 stays missing in the first round.
      Save().amountWheel = 45;
      SetCoins(5000);
      page->btn_SpineCoin->Press();
      EXPECT_FALSE(wheel->IsWheel()) << "the batch does not turn the wheel";
      EXPECT_EQ(Save().amountWheel, 55);
      EXPECT_EQ(Coins(), 2500);
      ASSERT_TRUE(Reward()->gameObject()->activeSelf());
      const std::vector<ItemStack> got = Reward()->ClaimStacks();
      // An ASSERT, because got[4] is read below and would be out of range in a shorter list.
      ASSERT_EQ(got.size(), 10u);
      // The 50th count is the batch's fifth result.
      if (held)
        EXPECT_NE(got[4].ItemID, ItemID::Ball_17) << "an owned ball's slot gives the stand-in";
      else
        EXPECT_EQ(got[4].ItemID, ItemID::Ball_17);
      PutRewardAway();
    }
    TearDown();
  }
}

TEST_F(SpinTest, TheBatchWithoutEnoughCoinsSaysSoAndCountsNothing) {
  // One coin below the batch price of 2500.
  SetCoins(2499);
  OpenHome();
  Open();
  page->btn_SpineCoin->Press();
  EXPECT_EQ(noticeText->text, "Coin not enough");
  EXPECT_EQ(Coins(), 2499);
  EXPECT_EQ(Save().amountWheel, 0);
  EXPECT_FALSE(Reward()->gameObject()->activeSelf());
}

// A draw close to 100 can still have a remainder after eight slots. It must end on the eighth step
// instead of starting a second round.
TEST_F(SpinTest, TheWeightedWalkUsesUpRWithinOneRoundEvenWhenTheWeightsAddUpToExactlyOneHundred) {
  OpenHome();
  Open();
  // Weights that add up to exactly 100 on paper but to a hair less in floating point, so a
  // draw near 100 leaves a sliver after the eighth slot.
  const float weights[8] = {12.7f, 12.7f, 12.7f, 12.7f, 12.7f, 12.7f, 12.7f, 11.1f};
  for (int i = 0; i < 8; ++i) wheel->lstWheelSlot[i]->percentRandom = weights[i];
  // The walk begins at slot 7 and goes down. A draw of 11.0 fits in that slot's 11.1, so it takes
  // one step; 11.2 leaves 0.1 and goes on to slot 6; 100 takes all eight steps and ends on slot 0.
  // The starting slot changes neither result.
  struct Case {
    double r;
    int from, steps, index;
  } cases[] = {
      {100.0, 0, 8, 0}, {99.9999, 0, 8, 0}, {100.0, 3, 8, 0},
      {0.5, 0, 1, 7}, {11.0, 0, 1, 7}, {11.2, 0, 2, 6}, {0.5, 5, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " from " << c.from);
    EXPECT_EQ(wheel->WalkSteps(c.r, c.from), c.steps);
    EXPECT_EQ(wheel->WalkIndex(c.r), c.index);
  }
}

TEST_F(SpinTest, TheShippedSlotWeightsAddUpToOneHundredAndEverySlotCanComeUp) {
  OpenHome();
  Open();
  double total = 0;
  for (const auto& slot : wheel->lstWheelSlot) {
    EXPECT_GT(slot->PercentRandom(), 0.f);
    total += slot->PercentRandom();
  }
  EXPECT_NEAR(total, 100.0, 1e-4);
  // The fixed seed makes the 4000 draws repeatable, so a slot that happens to be rare cannot fail
  // the test at random.
  wheel->SetSeedForTests(7);
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) seen.insert(wheel->GetIndexReward());
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(SpinTest, TurningTheClockBackNeitherBringsTheFreeSpinEarlyNorLetsItBeStampedEarly) {
  OpenHome();
  Open();
  SpinWithFreeButton();
  // Turned back an hour: the spin was at the latest time seen, so the whole cooldown is left.
  Restart(kNow.AddSeconds(-3600));
  EXPECT_FALSE(SpinPage::FreeSpinAvailable());
  // Measured against the turned-back clock alone, the wait would be 3600 + 900 = 4500 seconds. The
  // bounds keep it within one cooldown, less at most 30 seconds for the time played.
  EXPECT_LE(SpinPage::FreeSpinWait().count(), SpinSave::SECOND_COUNTDOWN);
  EXPECT_GT(SpinPage::FreeSpinWait().count(), SpinSave::SECOND_COUNTDOWN - 30);

  // The free spin is used with the clock turned back a day, then the clock is put right:
  // the spin was stamped with the latest time seen, so no second free spin comes at once.
  World::Reset();
  SetUp();
  // The home scene has to open at the real time first, so that the record has seen kNow before the
  // clock goes back.
  OpenHome();
  Restart(kNow.AddDays(-1));
  Open();
  SpinWithFreeButton();
  EXPECT_EQ(Save().LastTimeFree().Date(), kNow.Date());
  // Thirty seconds after kNow. A stamp from the day before would make this spin free.
  Restart(kNow.AddSeconds(30));
  EXPECT_FALSE(SpinPage::FreeSpinAvailable());
}

TEST_F(SpinTest, AFreeSpinStampedInTheFutureCountsAsUsedNowSoTheWaitIsOneCooldownAtMost) {
  // A record kept before the game knew its latest time, or an edited one.
  Save().LasTimeSpineFree = "12/31/9999 11:59:59 PM";
  OpenHome();
  EXPECT_FALSE(Shows(kSpinBadge));
  // The year 9999 stamp is cut down to now, which leaves exactly 900 seconds, and 901 seconds
  // later the spin is free.
  EXPECT_EQ(SpinPage::FreeSpinWait().count(), SpinSave::SECOND_COUNTDOWN);
  Restart(kNow.AddSeconds(SpinSave::SECOND_COUNTDOWN + 1));
  EXPECT_TRUE(SpinPage::FreeSpinAvailable());
}

TEST_F(SpinTest, TurningTheClockForwardGivesOneFreeSpinAndTheCooldownThenCountsFromThere) {
  OpenHome();
  Open();
  SpinWithFreeButton();
  Restart(kNow.AddSeconds(3600));
  // Restart() swaps the record under an open page, so the page is shown again to redraw its
  // button.
  page->Show();
  EXPECT_TRUE(ShowsFreeLook()) << "an hour later, as waiting would give";
  SpinWithFreeButton();
  EXPECT_EQ(Coins(), 600);
  // Back to the real time: the cooldown runs from the hour ahead, not from now.
  Restart(kNow.AddSeconds(600));
  EXPECT_FALSE(SpinPage::FreeSpinAvailable());
  // The second spin was stamped 3600 seconds ahead, so the next one is due at 3600 + 900; ten more
  // seconds put the clock past it.
  Restart(kNow.AddSeconds(3600 + SpinSave::SECOND_COUNTDOWN + 10));
  EXPECT_TRUE(SpinPage::FreeSpinAvailable());
}

TEST_F(SpinTest, TheRimLightsStepThroughTheirPatternsForEver) {
  OpenHome();
  Open();
  ControllerAnimWheel* lights = page->transform()->Find("Panel/WheelRoot/Lights")->gameObject()->GetComponent<ControllerAnimWheel>();
  ASSERT_NE(lights, nullptr);
  ASSERT_GE(lights->lstAnim.size(), 2u);
  double period = 0;
  for (const AnimatorIntTime& entry : lights->lstAnim) period += entry.time;
  std::set<int> statuses;
  // Samples two full periods every 0.05 seconds, so patterns after the first wrap are seen too.
  for (double t = 0; t < period * 2; t += 0.05) {
    StepSeconds(0.05);
    statuses.insert(lights->animator->GetInteger("Status"));
  }
  EXPECT_EQ(statuses.size(), 3u) << "all lit, the even bulbs, the odd bulbs";
  // Hidden and shown again (the page closed and opened), the loop runs on.
  page->gameObject()->SetActive(false);
  Step();
  page->gameObject()->SetActive(true);
  std::set<int> entries;
  // One more full period after the page comes back must visit all entries; a loop that stayed
  // stopped would show just one.
  for (double t = 0; t < period; t += 0.05) {
    StepSeconds(0.05);
    entries.insert(lights->CurrentEntry());
  }
  EXPECT_EQ(entries.size(), lights->lstAnim.size());
}

// The text is built from the seconds alone, with no page open. 61 seconds shows that minutes and
// seconds are both padded to two digits, and 0 that the text still holds at the end.
TEST_F(SpinTest, TheFreeButtonTextHasTheCountdownAndThePrice) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{900, "Free in 15:00 \n 300 <sprite=\"coin\" name=\"coin\">"},
               {61, "Free in 01:01 \n 300 <sprite=\"coin\" name=\"coin\">"},
               {0, "Free in 00:00 \n 300 <sprite=\"coin\" name=\"coin\">"}};
  for (const Case& c : cases) EXPECT_EQ(SpinPage::FreeButtonText(std::chrono::seconds(c.seconds)), c.text);
}

}  // namespace
