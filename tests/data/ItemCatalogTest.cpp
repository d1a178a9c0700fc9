/*
 * Loads the item catalog from three kinds of folder and checks both what it holds and what it
 * complains about. The shipped folder must load without problems and satisfy rules that span
 * lists, such as each wheel-priced ball being on the wheel. A small good fixture pins down lookup,
 * and a broken one pairs each bad entry with an expected message. Loading reports problems as a
 * list of strings and keeps the usable entries, so the tests examine the two side by side.
 */
#include "data/ItemCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/data/DataTestSupport.h"

namespace {

using datatest::Fixtures;
using datatest::ShippedContent;

bool HasProblem(const std::vector<std::string>& problems, const std::string& file, const std::string& path,
                const std::string& what) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    const std::string needle = path.rfind('/', 0) == 0 ? ": " + path + ": " : ": " + path;
    return p.find(file) != std::string::npos && p.find(needle) != std::string::npos &&
           p.find(what) != std::string::npos;
  });
}

// Puts every message on its own line, so a failed check prints the whole list.
std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

class ItemCatalogShippedTest : public testing::Test {
 protected:
  void SetUp() override { problems = catalog.Load(ShippedContent() / "catalog"); }
  ItemCatalog catalog;
  std::vector<std::string> problems;
};

TEST_F(ItemCatalogShippedTest, LoadsWithoutProblems) { EXPECT_TRUE(problems.empty()) << Joined(problems); }

TEST_F(ItemCatalogShippedTest, HoldsEveryItemTheGameCanGive) {
  for (ItemID id : {ItemID::Coin, ItemID::Heart, ItemID::Free_Skin, ItemID::Free_Heart, ItemID::Free_Coins,
                    ItemID::Random_All, ItemID::Random_Ball}) {
    ASSERT_NE(catalog.GetItemDataByID(id), nullptr) << ItemIDName(id);
    EXPECT_FALSE(catalog.GetItemDataByID(id)->Icon().empty());
  }
  // None is the "no item" value, so it must not resolve to an entry.
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::None), nullptr);
}

TEST_F(ItemCatalogShippedTest, HasTwentyFourNamedBallsWithDistinctSkins) {
  ASSERT_EQ(catalog.LstBall().size(), 24u);
  std::set<int> skins;
  std::set<std::string> names;
  for (int n = 0; n < 24; ++n) {
    const ItemData& ball = catalog.LstBall()[n];
    // List position and ID are tied: the ball at index 0 is 100 and the one at index 23 is 123.
    EXPECT_EQ(ball.ItemID(), static_cast<ItemID>(100 + n));
    EXPECT_EQ(catalog.GetItemDataByID(ball.ItemID()), &ball);
    skins.insert(ball.BallID);
    names.insert(ball.ItemName());
  }
  // A set drops duplicates, so a size of 24 proves that no two balls share a skin; the names are
  // checked the same way.
  EXPECT_EQ(skins.size(), 24u);
  EXPECT_EQ(names.size(), 24u);
}

TEST_F(ItemCatalogShippedTest, CoinBallsCostMoreFurtherDownAndEveryOtherPriceHasASource) {
  // Starts below zero so that even a free first ball would pass. The value carries over balls with
  // other price types, so coin prices must rise strictly through the whole list.
  int lastCoinPrice = -1;
  std::set<ItemID> fromWheel, fromDaily;
  // Only the first reward of a wheel pack counts as its prize, whereas a daily pack contributes
  // all of its rewards.
  for (const Pack& pack : catalog.LstWheelReward()) fromWheel.insert(pack.LstReward()[0].ItemID);
  for (const Pack& pack : catalog.LstPackDaily())
    for (const ItemStack& reward : pack.LstReward()) fromDaily.insert(reward.ItemID);
  // Indexed by the numeric value of the price type. The values have a gap at 2, so four types need
  // five slots.
  int counts[5] = {};
  for (const ItemData& ball : catalog.LstBall()) {
    const Price& price = ball.Price();
    ++counts[static_cast<int>(price.Type())];
    switch (price.Type()) {
      case Price::PriceType::Item:
        EXPECT_EQ(price.ItemStackPrice().ItemID, ItemID::Coin);
        EXPECT_GT(price.ItemStackPrice().Amount, lastCoinPrice) << ball.ItemName();
        lastCoinPrice = price.ItemStackPrice().Amount;
        break;
      case Price::PriceType::Spin:
        EXPECT_TRUE(fromWheel.count(ball.ItemID())) << ball.ItemName() << " is never on the wheel";
        break;
      case Price::PriceType::Daily:
        EXPECT_TRUE(fromDaily.count(ball.ItemID())) << ball.ItemName() << " is never a daily reward";
        break;
      case Price::PriceType::ADS:
        break;
    }
  }
  // These floors keep the switch above from passing emptily: each of the four price types must
  // really occur, and type 0 more than twelve times.
  EXPECT_GT(counts[0], 12);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[3], 0);
  EXPECT_GT(counts[4], 0);
}

TEST_F(ItemCatalogShippedTest, WheelHasEightSlotsWithTheFixedPrizesAndANonBallReplacement) {
  ASSERT_EQ(catalog.LstWheelReward().size(), 8u);
  ASSERT_EQ(catalog.LstPackDaily().size(), 7u);
  // Both ends of the range count as balls.
  auto isBall = [](ItemID id) { return static_cast<int>(id) >= 100 && static_cast<int>(id) <= 200; };
  // Slot 2 stands in when the player already owns a ball prize, so a ball here could itself be one
  // already owned.
  EXPECT_FALSE(isBall(catalog.LstWheelReward()[2].LstReward()[0].ItemID)) << "slot 2 replaces owned balls";
  for (int slot : {3, 5, 6}) EXPECT_TRUE(isBall(catalog.LstWheelReward()[slot].LstReward()[0].ItemID)) << slot;
  for (const Pack& pack : catalog.LstWheelReward())
    for (const ItemStack& reward : pack.LstReward())
      EXPECT_TRUE(IsStorableItem(reward.ItemID)) << "a wheel prize must be something the player can hold";
}

TEST_F(ItemCatalogShippedTest, ShopPacksArePaidInCoinsOrByVideo) {
  // Without this, an empty shop would skip the loop and pass.
  ASSERT_FALSE(catalog.LstPackShop().empty());
  for (const Pack& pack : catalog.LstPackShop()) {
    EXPECT_TRUE(pack.Price().Type() == Price::PriceType::Item || pack.Price().Type() == Price::PriceType::ADS);
    EXPECT_FALSE(pack.NamePack().empty());
  }
}

TEST(ItemCatalogTest, LookupSearchesConsumablesThenBallsThenRandomEntries) {
  ItemCatalog catalog;
  ASSERT_TRUE(catalog.Load(Fixtures() / "content/catalog").empty());
  // Comparing addresses shows that the lookup returns the list's own entry, not a copy.
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Heart), &catalog.LstConsum()[1]);
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Ball_1), &catalog.LstBall()[1]);
  // The skin number is separate from the item ID: this ball is second in the list but has skin 11.
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Ball_1)->BallID, 11);
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Random_All), &catalog.LstRandom()[0]);
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Ball_9), nullptr);
}

class ItemCatalogBadTest : public testing::Test {
 protected:
  void SetUp() override { problems = catalog.Load(Fixtures() / "catalog_bad"); }
  ItemCatalog catalog;
  std::vector<std::string> problems;
};

// One expected message: the file it names, the JSON path or other position text, and a piece of
// its wording.
struct ProblemCase {
  const char* file;
  const char* path;
  const char* what;
};

TEST_F(ItemCatalogBadTest, EveryBadEntryIsReportedWithFileAndPath) {
  // A wrong value is reported at the field's path, but a missing field at the path of its entry,
  // since the field has no place of its own. The wheel file is not valid JSON, so its message
  // gives a line and column instead of a path.
  const ProblemCase cases[] = {
      {"items.json", "/lstConsum/1/itemID", "already in the catalog"},
      {"items.json", "/lstConsum/2/itemID", "unknown value \"Gem\""},
      {"items.json", "/lstConsum/3/itemID", "enumeration value 55 is not one of its values"},
      {"items.json", "/lstConsum/4", "missing field \"itemID\""},
      {"items.json", "/lstConsum/5/itemID", "belong to their own lists"},
      {"items.json", "/lstConsum/6/colour", "unknown field \"colour\""},
      {"items.json", "/lstConsum/7/price/type", "enumeration value 2 is not one of its values"},
      {"items.json", "/lstConsum/8/price/itemStackPrice", "cannot be negative"},
      {"items.json", "/lstRandom/0/itemID", "only random entries"},
      {"items.json", "/lstExtra", "unknown list"},
      {"balls.json", "/lstball/1/itemID", "only balls"},
      {"balls.json", "/lstball/2", "missing field \"price\""},
      {"balls.json", "/lstball/3", "needs an \"itemName\""},
      {"balls.json", "/lstball/4/price/itemStackPrice", "an item the player can hold"},
      {"balls.json", "/lstball/5/BallID", "cannot be negative"},
      {"shop.json", "/lstPackShop/0/lstReward", "at least one reward"},
      {"shop.json", "/lstPackShop/1/lstReward/0/Amount", "positive amount"},
      {"shop.json", "/lstPackShop/2/lstReward/0/ItemID", "must name an item"},
      {"shop.json", "/lstPackShop/3", "missing field \"price\""},
      {"daily.json", "/", "needs 7 packs, the catalog has 6"},
      {"wheel.json", "line 2, column", "parse error"},
  };
  for (const ProblemCase& c : cases)
    EXPECT_TRUE(HasProblem(problems, c.file, c.path, c.what)) << c.file << " " << c.path << "\n" << Joined(problems);
  // The 21 cases must account for every message, so an extra or repeated report fails even when
  // all the expected ones are found.
  EXPECT_EQ(problems.size(), std::size(cases)) << Joined(problems);
}

TEST_F(ItemCatalogBadTest, BadEntriesAreLeftOutAndTheRestLoads) {
  ASSERT_EQ(catalog.LstConsum().size(), 2u);
  // Two entries claim Coin; the later one is reported and dropped, so the icon of the first
  // remains.
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Coin)->Icon(), "icon_coin") << "the first of two entries counts";
  EXPECT_EQ(catalog.GetItemDataByID(ItemID::Heart)->Icon(), "heart");
  EXPECT_EQ(catalog.LstBall().size(), 1u);
  EXPECT_EQ(catalog.LstRandom().size(), 1u);
  EXPECT_EQ(catalog.LstPackShop().size(), 1u);
  // A wrong pack count is reported but the six good packs are kept, so code that reads seven days
  // cannot rely on the list's length after a load with problems.
  EXPECT_EQ(catalog.LstPackDaily().size(), 6u);
  // A file that fails to parse yields no entries at all, while the other files still load.
  EXPECT_TRUE(catalog.LstWheelReward().empty());
}

TEST(ItemCatalogTest, AMissingFolderIsReportedForEveryFile) {
  ItemCatalog catalog;
  const std::vector<std::string> problems = catalog.Load(Fixtures() / "no_such_folder");
  // One message for each of the five files: items, balls, shop, daily and wheel. Loading goes on
  // after the first one is missing.
  EXPECT_EQ(problems.size(), 5u) << Joined(problems);
  // Empty path and wording match any text, so this asks only for a message that names the file.
  EXPECT_TRUE(HasProblem(problems, "balls.json", "", "")) << Joined(problems);
}

}  // namespace
