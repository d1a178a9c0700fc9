/*
 * Checks the timer that pays a player one heart per interval up to six, and the label that counts
 * it down. The saved record links them: it holds the hearts and the interval's start as text,
 * which the timer reads and rewrites. A test first prepares that record and the clock where it
 * needs to, then calls StartTimer, and afterwards moves time on in steps. Results are read back
 * from the record, the timer and the label.
 */
#include "meta/CountHeartTime.h"

#include <gtest/gtest.h>

#include "core/Extentions.h"
#include "data/SaveTime.h"
#include "level/CountDownt.h"
#include "meta/TextHeartCountDown.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using metatest::kNow;
using metatest::SecondsUntil;
using metatest::Step;
using metatest::StepSeconds;

// The heart timer with a 10-second interval, and the countdown label of the home page.
class CountHeartTimeTest : public metatest::HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
  }

  // Set hearts, stored start and clock before calling this: the closing Step runs the timer's
  // first frame, which settles the time since the stored start.
  void StartTimer() {
    GameObject* holder = GameObject::Create("HeartTimer", managers->transform());
    holder->AddComponent<CountDownt>();
    timer = holder->AddComponent<CountHeartTime>();
    timer->timeCountDown = 10;
    GameObject* box = GameObject::Create("Timer", canvasObject->transform());
    GameObject* label = GameObject::Create("Text", box->transform());
    text = label->AddComponent<Text>();
    // The component sits on the canvas, outside the box that is shown and hidden with the
    // countdown.
    countDown = canvasObject->AddComponent<TextHeartCountDown>();
    countDown->txtCountDown = text;
    countDown->CountDown = box;
    Step();
  }
  void SetStart(const DateTime& at) { data->PlayerData().Time_HeartStr = SaveTime::Format(at); }
  // Dereferences the parse result, so the record must hold a readable time when this is called.
  DateTime Start() const { return *SaveTime::Parse(data->PlayerData().Time_HeartStr); }
  // The stored start has whole seconds.
  static DateTime Whole(const DateTime& t) { return *SaveTime::Parse(SaveTime::Format(t)); }
  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void Spend(int hearts) { ASSERT_TRUE(data->PlayerData().BuyItem(std::nullopt, ItemStack(ItemID::Heart, hearts))); }
  bool LabelShows() const { return countDown->CountDown->activeSelf(); }

  GameObject* canvasObject = nullptr;
  CountHeartTime* timer = nullptr;
  TextHeartCountDown* countDown = nullptr;
  Text* text = nullptr;
};

TEST_F(CountHeartTimeTest, AFullPlayerHasNoCountdownAndSpendingOneHeartCountsItBack) {
  StartTimer();
  EXPECT_FALSE(timer->IsCounting());
  EXPECT_EQ(timer->TimeNeeded().count(), 0);
  EXPECT_FALSE(LabelShows());

  Spend(1);
  Step();
  EXPECT_TRUE(timer->IsCounting());
  EXPECT_TRUE(LabelShows());
  // Now is cut to whole seconds as well, since the stored start has lost its fraction.
  EXPECT_EQ(Start(), Whole(DateTime::Now())) << "the interval starts when the heart is spent";
  EXPECT_EQ(text->text, "00:10");
  StepSeconds(4.0);
  EXPECT_EQ(text->text, "00:06");
  EXPECT_EQ(timer->TimeNeeded().count(), 6);

  // Four of the ten seconds have passed, so the heart is due in six.
  const double back = SecondsUntil([&] { return Amount(ItemID::Heart) == 6; }, 8.0);
  EXPECT_NEAR(back, 6.0, 0.1);
  EXPECT_FALSE(timer->IsCounting());
  EXPECT_EQ(timer->TimeNeeded().count(), 0);
  EXPECT_FALSE(LabelShows());
  // One and a half intervals: a timer still running would have paid again by now.
  StepSeconds(15.0);
  EXPECT_EQ(Amount(ItemID::Heart), 6) << "never past six";
}

TEST_F(CountHeartTimeTest, TwoHeartsSpentShareOneIntervalAndTheNextStartsAtItsEnd) {
  StartTimer();
  Spend(1);
  StepSeconds(3.0);
  Spend(1);
  Step();
  EXPECT_EQ(Amount(ItemID::Heart), 4);
  EXPECT_EQ(Start(), kNow) << "the running interval keeps its start";
  const double first = SecondsUntil([&] { return Amount(ItemID::Heart) == 5; }, 10.0);
  // The first heart's interval was 3 s old at the second spend, so 10 - 3 = 7 s remain.
  EXPECT_NEAR(first, 7.0, 0.1);
  EXPECT_TRUE(timer->IsCounting()) << "the heart's arrival starts the next interval at once";
  // The tolerance is a full second because storing the start can drop almost that much.
  EXPECT_NEAR(Start().SecondsSince(kNow), 10.0, 1.0);
  EXPECT_TRUE(LabelShows());
  const double second = SecondsUntil([&] { return Amount(ItemID::Heart) == 6; }, 12.0);
  EXPECT_NEAR(second, 10.0, 0.1);
  EXPECT_FALSE(LabelShows());
}

// Six hearts minus one spent plus one won is full again, so the interval under way is dropped
// instead of paying a seventh.
TEST_F(CountHeartTimeTest, AHeartWonWhileCountingAtFiveStopsTheTimerWithoutItsHeart) {
  StartTimer();
  Spend(1);
  StepSeconds(2.0);
  data->PlayerData().AddItem(ItemStack(ItemID::Heart, 1));
  Step();
  EXPECT_EQ(Amount(ItemID::Heart), 6);
  EXPECT_FALSE(timer->IsCounting());
  EXPECT_EQ(timer->TimeNeeded().count(), 0);
  EXPECT_FALSE(LabelShows());
  // The dropped interval had about 8 s to run, so 12 s goes past its end.
  StepSeconds(12.0);
  EXPECT_EQ(Amount(ItemID::Heart), 6);
}

// Start-up: the time since the stored start is settled at once, whole intervals as hearts.
TEST_F(CountHeartTimeTest, StartUpCreditsTheWholeIntervalsSinceTheStoredStart) {
  struct Case {
    const char* what;
    int hearts;
    double startAgo;  // seconds before now; negative: in the future (clock turned back)
    int expectHearts;
    // Whole intervals move the start forward: 35 s ago pays three hearts for 30 s and leaves a
    // start 5 s ago. Compared only in rows with a countdown.
    double expectStartAgo;  // of the stored start after the catch-up
    int expectLeft;  // seconds on the running countdown; 0: none runs
  } cases[] = {
      {"35 s at 2 hearts: three hearts, 5 s to go", 2, 35, 5, 5, 5},
      {"35 s at 3 hearts: full, no countdown", 3, 35, 6, 5, 0},
      {"7 s: no heart yet, 3 s to go", 4, 7, 4, 7, 3},
      {"a week at 0 hearts fills to six, not beyond", 0, 7 * 86400.0, 6, 0, 0},
      {"clock turned back an hour: nothing paid, a whole interval to go", 1, -3600, 1, -3600, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh world, including the first, for which gtest has already run SetUp.
    World::Reset();
    SetUp();
    SetHearts(c.hearts, 0);
    // The sign flips here: 35 gives a start 35 s before kNow, -3600 one an hour after it.
    SetStart(kNow.AddSeconds(-c.startAgo));
    StartTimer();
    EXPECT_EQ(Amount(ItemID::Heart), c.expectHearts);
    EXPECT_LE(Amount(ItemID::Heart), CountHeartTime::kMaxHeart);
    if (c.expectLeft > 0) {
      EXPECT_NEAR(DateTime::Now().SecondsSince(Start()), c.expectStartAgo, 0.1);
      EXPECT_TRUE(timer->IsCounting());
      // The countdown shows whole seconds; the frame that started the game has passed.
      const int left = static_cast<int>(timer->TimeNeeded().count());
      // With 5 s to go, the frame already run may leave just under 5, which reads as 4.
      EXPECT_TRUE(left == c.expectLeft || left == c.expectLeft - 1) << left;
      EXPECT_EQ(text->text, Extentions::GetLocaline(left));
      EXPECT_TRUE(LabelShows());
    } else {
      EXPECT_FALSE(timer->IsCounting());
      EXPECT_FALSE(LabelShows());
    }
    // Runs after each row and once more by gtest at the end, so TearDown has to bear being
    // repeated.
    TearDown();
  }
}

TEST_F(CountHeartTimeTest, AStoredStartThatCannotBeReadStartsTheIntervalNow) {
  SetHearts(3, 0);
  data->PlayerData().Time_HeartStr = "yesterday-ish";
  // Must exist before StartTimer, as the warning is logged while the timer starts.
  LogCapture log;
  StartTimer();
  EXPECT_EQ(Amount(ItemID::Heart), 3);
  EXPECT_EQ(Start(), kNow);
  EXPECT_TRUE(timer->IsCounting());
  EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Warning));
}

// Turning the clock back and then forward again between starts must pay nothing: without
// care the negative time since the start would take hearts away, and a start moved back
// to the turned-back clock would pay a day's hearts on the way forward.
TEST_F(CountHeartTimeTest, TurningTheClockBackAndForthGainsNothing) {
  // Every round begins from this same text; the check below that it is unchanged makes that equal
  // to carrying the record from start to start.
  const std::string stored = SaveTime::Format(kNow);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    World::Reset();
    SetUp();
    SetHearts(2, 0);
    data->PlayerData().Time_HeartStr = stored;
    // Even rounds put the stored start a day ahead of the clock, odd rounds put it exactly at now,
    // so neither has a finished interval to pay.
    LocalClock::Set(round % 2 == 0 ? kNow.AddDays(-1) : kNow);
    StartTimer();
    EXPECT_EQ(Amount(ItemID::Heart), 2);
    EXPECT_EQ(data->PlayerData().Time_HeartStr, stored);
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_GE(timer->TimeNeeded().count(), 9) << "a sane countdown, not a day";
    EXPECT_LE(timer->TimeNeeded().count(), 10);
    TearDown();
  }
}

// The stored start is 600 s ahead, yet the heart comes after one 10 s interval of play. Only that
// payment replaces the future start with the present time.
TEST_F(CountHeartTimeTest, AnIntervalFinishedWhileTheClockIsBackPaysItsHeart) {
  SetHearts(4, 0);
  SetStart(kNow.AddSeconds(600));
  StartTimer();
  const double back = SecondsUntil([&] { return Amount(ItemID::Heart) == 5; }, 12.0);
  EXPECT_NEAR(back, 10.0, 0.1);
  EXPECT_EQ(Start(), Whole(DateTime::Now())) << "the next interval starts at the heart's arrival";
  EXPECT_TRUE(timer->IsCounting());
}

TEST_F(CountHeartTimeTest, TheLabelWritesMinutesAndSeconds) {
  StartTimer();
  // The first entry names std::pair so that the list's element type can be deduced; the bare
  // braces after it take that type.
  for (auto [seconds, expected] : {std::pair{59, "00:59"}, {600, "10:00"}, {125, "02:05"}, {1200, "20:00"}}) {
    countDown->ActionUpdateText(std::chrono::seconds(seconds));
    EXPECT_EQ(text->text, expected);
  }
}

TEST_F(CountHeartTimeTest, AListenerIsHeldOncePerOwnerAndCanBeRemoved) {
  StartTimer();
  int a = 0, b = 0;
  // The counters' addresses serve as the owner keys, so the second call with &a meets the first
  // one's entry.
  timer->AddActionUpdate(&a, [&](std::chrono::seconds) { ++a; });
  timer->AddActionUpdate(&a, [&](std::chrono::seconds) { ++a; });
  timer->AddActionUpdate(&b, [&](std::chrono::seconds) { ++b; });
  Spend(1);
  StepSeconds(2.05);
  // Were both of a's listeners held, a would be twice b.
  EXPECT_EQ(a, b) << "a second registration replaces the first";
  EXPECT_GT(a, 0);
  timer->RemoveActionUpdate(&a);
  const int before = a;
  StepSeconds(2.0);
  EXPECT_EQ(a, before);
  // Removing one owner must leave the other's listener running.
  EXPECT_GT(b, before);
}

}  // namespace
