/*
 * Exercises the player's saved record: item stacks, purchases, the chosen ball and theme progress.
 * The tests start from a default PlayerData, so its starting content (ball 100, 600 coins, 6
 * hearts, one theme) is the base for the numbers expected below. Where announcements matter, a
 * BusRecorder gathers item changes as (id, amount) pairs, and a LogCapture does the same for log
 * lines. Both have to exist before the calls they observe.
 */
#include "data/PlayerData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/data/DataTestSupport.h"

namespace {

using datatest::BusRecorder;
using Stacks = std::vector<std::pair<int, int>>;

// Flattens the item list into (id, amount) pairs in stored order, so one comparison covers
// contents, order and the presence of zero stacks.
Stacks Inventory(const PlayerData& record) {
  Stacks out;
  for (const ItemStack& s : record.LstItem) out.emplace_back(static_cast<int>(s.ItemID), s.Amount);
  return out;
}

TEST(PlayerDataTest, FreshRecordHoldsTheStartingInventoryAndTheFirstTheme) {
  PlayerData record;
  EXPECT_EQ(record.IndexBallUse(), ItemID::Ball_0);
  EXPECT_EQ(Inventory(record), (Stacks{{100, 1}, {1, 600}, {2, 6}}));
  ASSERT_EQ(record.LstTheme.size(), 1u);
  EXPECT_EQ(record.LstTheme[0], ThemeSave(Theme::GrassField, 0));
  EXPECT_EQ(record.GetThemeCurreent(), Theme::GrassField);
}

// The lookup inserts a missing stack and hands back a reference to it. It therefore grows the list
// from 3 to 4 entries, but a zero stack is no gain and is not announced.
TEST(PlayerDataTest, QueryingAnItemNeverHeldAddsAZeroStackThatStays) {
  PlayerData record;
  BusRecorder bus;
  EXPECT_EQ(record.GetItemStackByID(ItemID::Free_Heart).Amount, 0);
  EXPECT_EQ(Inventory(record), (Stacks{{100, 1}, {1, 600}, {2, 6}, {23, 0}}));
  record.GetItemStackByID(ItemID::Free_Heart);
  EXPECT_EQ(record.LstItem.size(), 4u) << "a second query must find the stack made by the first";
  EXPECT_TRUE(bus.items.empty());
}

// Asking about Free_Skin, which is not held, must not go through the inserting lookup: the list
// still has 3 stacks afterwards. The amount held is enough when it equals the amount asked, so 600
// passes and 601 fails, and asking for 0 passes even without a stack.
TEST(PlayerDataTest, EnoughItemIsAPureQuery) {
  PlayerData record;
  EXPECT_TRUE(record.EnoughItem({ItemID::Coin, 600}));
  EXPECT_FALSE(record.EnoughItem({ItemID::Coin, 601}));
  EXPECT_FALSE(record.EnoughItem({ItemID::Free_Skin, 1}));
  EXPECT_TRUE(record.EnoughItem({ItemID::Free_Skin, 0}));
  EXPECT_EQ(record.LstItem.size(), 3u);
}

struct AddCase {
  const char* name;
  ItemStack added;
  bool stored;  // the stack reaches the inventory and is announced
};

class PlayerDataAddItemTest : public testing::TestWithParam<AddCase> {};

TEST_P(PlayerDataAddItemTest, CatalogOnlyIdsAreIgnoredAndOthersStoredAndAnnounced) {
  const AddCase& c = GetParam();
  PlayerData record;
  BusRecorder bus;
  record.AddItem(c.added);
  const int id = static_cast<int>(c.added.ItemID);
  if (c.stored) {
    // A new id is appended, so back() is the added stack. This works only for ids outside the
    // starting inventory; coins would be merged into the second entry instead.
    EXPECT_EQ(Inventory(record).back(), std::make_pair(id, c.added.Amount));
    EXPECT_EQ(bus.items, (Stacks{{id, c.added.Amount}}));
  } else {
    EXPECT_EQ(Inventory(record), (Stacks{{100, 1}, {1, 600}, {2, 6}}));
    EXPECT_TRUE(bus.items.empty());
  }
}

// The numeric ids probe the edge of the ignored range: 400 is dropped while 401 is stored, and 299
// is stored as well.
INSTANTIATE_TEST_SUITE_P(
    Ids, PlayerDataAddItemTest,
    testing::Values(AddCase{"Random_All", {ItemID::Random_All, 5}, false},
                    AddCase{"Random_Ball", {ItemID::Random_Ball, 1}, false},
                    AddCase{"Id400", {static_cast<ItemID>(400), 1}, false},
                    AddCase{"Id299", {static_cast<ItemID>(299), 1}, true},
                    AddCase{"Id401", {static_cast<ItemID>(401), 1}, true},
                    AddCase{"Ball_5", {ItemID::Ball_5, 1}, true}),
    [](const testing::TestParamInfo<AddCase>& tpi) { return std::string(tpi.param.name); });

TEST(PlayerDataTest, AddItemAddsToTheHeldStackAndAnnouncesTheChangeNotTheTotal) {
  PlayerData record;
  BusRecorder bus;
  record.AddItem({ItemID::Coin, 250});
  record.AddItem({ItemID::Coin, -50});
  // 600 + 250 - 50 = 800, while the bus carries the two differences.
  EXPECT_EQ(record.GetItemStackByID(ItemID::Coin).Amount, 800);
  EXPECT_EQ(bus.items, (Stacks{{1, 250}, {1, -50}}));
}

// 600 - 700 would be -100, but the stack stops at 0. The announcement still carries the requested
// -700, not the 600 that were really taken, so listeners cannot sum the changes to get the
// balance.
TEST(PlayerDataTest, SpendingMoreThanHeldLeavesZeroAndReportsIt) {
  PlayerData record;
  BusRecorder bus;
  LogCapture log;
  record.AddItem({ItemID::Coin, -700});
  EXPECT_EQ(record.GetItemStackByID(ItemID::Coin).Amount, 0);
  EXPECT_TRUE(log.Contains("Note Enough Item"));
  EXPECT_EQ(bus.items, (Stacks{{1, -700}}));
}

TEST(PlayerDataTest, HugeGainsSaturateInsteadOfWrappingIntoADebt) {
  PlayerData record;
  // 600 + INT32_MAX does not fit in 32 bits and would wrap to a negative amount; the stack stops
  // at INT32_MAX.
  record.AddItem({ItemID::Coin, INT32_MAX});
  EXPECT_EQ(record.GetItemStackByID(ItemID::Coin).Amount, INT32_MAX);
  // The product is -4294967294, below the smallest 32-bit value, so it is clamped at the lower end
  // too.
  EXPECT_EQ(ItemStack(ItemID::Coin, INT32_MAX).Mutiple(-2).Amount, INT32_MIN);
  EXPECT_EQ(ItemStack(ItemID::Coin, 300).Mutiple(-1), ItemStack(ItemID::Coin, -300));
}

TEST(PlayerDataTest, AddingAListAddsEachStackInOrder) {
  PlayerData record;
  BusRecorder bus;
  const std::vector<ItemStack> pack{{ItemID::Heart, 2}, {ItemID::Random_All, 1}, {ItemID::Coin, 5}};
  record.AddItem(pack);
  // The Random_All entry in the middle is skipped without stopping the list, so the coins after it
  // still arrive. Hearts go from 6 to 8.
  EXPECT_EQ(bus.items, (Stacks{{2, 2}, {1, 5}}));
  EXPECT_EQ(record.GetItemStackByID(ItemID::Heart).Amount, 8);
}

TEST(PlayerDataTest, RefusedPurchaseChangesNothingAndAnnouncesNothing) {
  PlayerData record;
  // The lookup returns a reference, so this write changes the record itself. It comes before the
  // snapshot, which then holds zero hearts.
  record.GetItemStackByID(ItemID::Heart).Amount = 0;
  const Stacks before = Inventory(record);
  BusRecorder bus;
  LogCapture log;
  // Three ways to be short: a stack at 0 with a price of 1, one coin too few (600 against 601),
  // and a price in an item that has no stack at all. The last would leave a Free_Skin stack behind
  // if the check used the inserting lookup.
  EXPECT_FALSE(record.BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1)));
  EXPECT_FALSE(record.BuyItem(ItemStack(ItemID::Ball_5, 1), ItemStack(ItemID::Coin, 601)));
  EXPECT_FALSE(record.BuyItem(ItemStack(ItemID::Coin, 10), ItemStack(ItemID::Free_Skin, 1)));
  EXPECT_EQ(Inventory(record), before) << "a refused purchase must not even add zero stacks";
  EXPECT_TRUE(bus.items.empty());
  EXPECT_TRUE(log.Contains("Note Enough Item"));
}

TEST(PlayerDataTest, PurchaseAnnouncesTheSpendingThenTheGain) {
  PlayerData record;
  record.GetItemStackByID(ItemID::Coin).Amount = 400;
  BusRecorder bus;
  EXPECT_TRUE(record.BuyItem(ItemStack(ItemID::Ball_5, 1), ItemStack(ItemID::Coin, 300)));
  // Listeners see the price leave before the reward arrives. Ball_5 is id 105, and 400 - 300
  // leaves 100 coins.
  EXPECT_EQ(bus.items, (Stacks{{1, -300}, {105, 1}}));
  EXPECT_EQ(record.GetItemStackByID(ItemID::Coin).Amount, 100);
  EXPECT_EQ(record.GetItemStackByID(ItemID::Ball_5).Amount, 1);
}

// Either side of a purchase may be absent. With no price it succeeds, with no reward it only
// spends, and with neither it succeeds and announces nothing.
TEST(PlayerDataTest, PayingWithoutRewardAndRewardWithoutPrice) {
  PlayerData record;
  record.GetItemStackByID(ItemID::Heart).Amount = 1;
  BusRecorder bus;
  EXPECT_TRUE(record.BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1)));
  EXPECT_EQ(record.GetItemStackByID(ItemID::Heart).Amount, 0);
  EXPECT_TRUE(record.BuyItem(ItemStack(ItemID::Coin, 50), std::nullopt));
  EXPECT_TRUE(record.BuyItem(std::nullopt, std::nullopt));
  EXPECT_EQ(bus.items, (Stacks{{2, -1}, {1, 50}}));
}

// IndexBallUse() prefers the trial ball in the turn data over the saved IndexBall. Choosing an
// unowned ball writes only the trial; choosing an owned one saves it (Ball_3 as 103) and resets
// the trial to None, since a leftover trial would hide the new choice.
TEST(PlayerDataTest, ChoosingABallNotOwnedStartsATrialAndAnOwnedOneEndsIt) {
  PlayerData record;
  BusRecorder bus;
  record.SetIndexBallUse(ItemID::Ball_7);
  EXPECT_EQ(record.IndexBallUse(), ItemID::Ball_7);
  EXPECT_EQ(record.IndexBall, 100) << "the saved choice stays on the owned ball";
  EXPECT_EQ(record.TurnData().IdBallIDTry, ItemID::Ball_7);

  record.AddItem({ItemID::Ball_3, 1});
  record.SetIndexBallUse(ItemID::Ball_3);
  EXPECT_EQ(record.IndexBallUse(), ItemID::Ball_3);
  EXPECT_EQ(record.IndexBall, 103);
  EXPECT_EQ(record.TurnData().IdBallIDTry, ItemID::None);
  EXPECT_EQ(bus.ballChanges, 2);
}

// Ownership depends on the amount, not on a stack being present: the query leaves a Ball_9 stack
// of 0, and choosing that ball is still only a trial.
TEST(PlayerDataTest, ABallWithAZeroStackIsNotOwned) {
  PlayerData record;
  record.GetItemStackByID(ItemID::Ball_9);
  record.SetIndexBallUse(ItemID::Ball_9);
  EXPECT_EQ(record.IndexBall, 100);
  EXPECT_EQ(record.IndexBallUse(), ItemID::Ball_9);
}

TEST(PlayerDataTest, TheTrialLivesInTheBoundRunData) {
  // Declared before the record so that it outlives the record, which is given its address.
  TurnPlayData run;
  PlayerData record;
  record.BindTurnData(&run);
  record.SetIndexBallUse(ItemID::Ball_2);
  EXPECT_EQ(run.IdBallIDTry, ItemID::Ball_2);
  PlayerData reloaded;  // a new run: no trial carried over
  EXPECT_EQ(reloaded.IndexBallUse(), ItemID::Ball_0);
}

TEST(PlayerDataTest, AddThemeUnlocksOnceAndNeverResetsProgress) {
  PlayerData record;
  LogCapture log;
  record.LstTheme[0].Level = 12;
  record.AddTheme(Theme::GrassField);
  EXPECT_EQ(record.LstTheme.size(), 1u);
  EXPECT_EQ(record.LstTheme[0].Level, 12);
  EXPECT_TRUE(log.Contains("THEME: GrassField"));
  // "DA THEM THEME: X" also contains "THEME: X", so the check above cannot tell a repeated unlock
  // from a new one; this one can. It has to run before Deep_Forest is added.
  EXPECT_FALSE(log.Contains("DA THEM THEME"));

  record.AddTheme(Theme::Deep_Forest);
  EXPECT_TRUE(log.Contains("DA THEM THEME: Deep_Forest"));
  ASSERT_EQ(record.LstTheme.size(), 2u);
  EXPECT_EQ(record.LstTheme[1], ThemeSave(Theme::Deep_Forest, 0));
  EXPECT_EQ(record.GetThemeCurreent(), Theme::Deep_Forest);
  // A theme that is not unlocked yields a null pointer, so callers must test the result.
  EXPECT_EQ(record.GetThemeSaveByTheme(Theme::Factory), nullptr);
}

// Levels count from 0, and progress is the first level not yet won. A win moves progress to won +
// 1 if won is at least progress and below amountLevel: 12 with progress 10 of 30 gives 13, while 6
// of 6 names no level and leaves 5.
struct WinCase {
  int progress;
  int won;
  int amountLevel;
  int expected;
};

class PlayerDataWinTest : public testing::TestWithParam<WinCase> {};

TEST_P(PlayerDataWinTest, ProgressOnlyGrowsAndStopsAtTheCatalogCount) {
  const WinCase& c = GetParam();
  PlayerData record;
  record.LstTheme[0].Level = c.progress;
  record.Win(Theme::GrassField, c.won, c.amountLevel);
  EXPECT_EQ(record.LstTheme[0].Level, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerDataWinTest,
                         testing::Values(WinCase{10, 3, 30, 10},   // a replayed level
                                         WinCase{10, 10, 30, 11},  // the frontier
                                         WinCase{10, 12, 30, 13},  // beyond the frontier (test levels)
                                         WinCase{29, 29, 30, 30},  // the last level: all won
                                         WinCase{30, 29, 30, 30},
                                         WinCase{5, 6, 6, 5},      // no such map in the catalog
                                         WinCase{0, 0, 0, 0}));    // empty catalog

// Winning does not unlock a theme: the win is dropped with an error in the log and no entry is
// added.
TEST(PlayerDataTest, AWinInALockedThemeChangesNothing) {
  PlayerData record;
  LogCapture log;
  record.Win(Theme::Factory, 3, 30);
  EXPECT_EQ(record.LstTheme.size(), 1u);
  EXPECT_TRUE(log.Contains("not unlocked", LogLevel::Error));
}

// The current theme does not rely on a non-empty list; GrassField is the fallback.
TEST(PlayerDataTest, AnEmptyThemeListStillHasACurrentTheme) {
  PlayerData record;
  record.LstTheme.clear();
  EXPECT_EQ(record.GetThemeCurreent(), Theme::GrassField);
}

}  // namespace
