/*
 * Covers how a price is shown and how it is paid. Item prices show a number with a coin sprite and
 * take the amount from the player's stacks; the other kinds show a translated term and leave the
 * coins alone. Buy reports its outcome through one of two callbacks, either of which may be null.
 */
#include "data/Price.h"

#include <gtest/gtest.h>

#include <string>

#include "data/PlayerData.h"
#include "engine/i18n/Localization.h"
#include "tests/data/DataTestSupport.h"

namespace {

class PriceTest : public testing::Test {
 protected:
  // The loaded table and the chosen language are shared state outside the fixture, so they are
  // reset to keep later tests from seeing them.
  void TearDown() override { Localization::ResetForTests(); }
};

TEST_F(PriceTest, ItemPriceShowsTheAmountWithTheCoinPicture) {
  EXPECT_EQ(Price(Price::PriceType::Item, {ItemID::Coin, 300}).GetTextPrice(), "300 <sprite=\"coin\" name=\"coin\">");
  EXPECT_EQ(Price(Price::PriceType::Item, {ItemID::Coin, 0}).GetTextPrice(), "0 <sprite=\"coin\" name=\"coin\">");
}

TEST_F(PriceTest, OtherPricesShowTheTranslatedKindAndUnknownOnesNoInfo) {
  // "daily reward" deliberately has no VIETNAMESE text: with that language chosen, the price must
  // fall back to the English "Daily gift".
  const nlohmann::json table = {
      {"languages", {{{"name", "ENGLISH"}}, {{"name", "VIETNAMESE"}}}},
      {"terms",
       {{"watch ads", {{"ENGLISH", "Watch a video"}, {"VIETNAMESE", "Xem video"}}},
        {"lucky spin", {{"ENGLISH", "Lucky wheel"}, {"VIETNAMESE", "Vòng quay"}}},
        {"daily reward", {{"ENGLISH", "Daily gift"}}}}}};
  ASSERT_TRUE(Localization::LoadJson(table, "test table"));
  ASSERT_TRUE(Localization::SetLanguage("VIETNAMESE"));
  EXPECT_EQ(Price(Price::PriceType::ADS, {}).GetTextPrice(), "Xem video");
  EXPECT_EQ(Price(Price::PriceType::Spin, {}).GetTextPrice(), "Vòng quay");
  EXPECT_EQ(Price(Price::PriceType::Daily, {}).GetTextPrice(), "Daily gift");
  EXPECT_EQ(Price(static_cast<Price::PriceType>(2), {}).GetTextPrice(), "no info");
  EXPECT_EQ(Price(Price::PriceType::Item, {ItemID::Coin, 5}).GetTextPrice(), "5 <sprite=\"coin\" name=\"coin\">");
}

struct BuyCase {
  const char* name;
  Price price;
  int coinsHeld;
  bool completes;
  int coinsAfter;
};

class PriceBuyTest : public testing::TestWithParam<BuyCase> {};

// A string collects the calls, so calling both callbacks, or one of them twice, would fail the
// comparison as well as calling the wrong one.
TEST_P(PriceBuyTest, PaysWhatItCanAndCallsTheMatchingCallback) {
  const BuyCase& c = GetParam();
  PlayerData player;
  player.GetItemStackByID(ItemID::Coin).Amount = c.coinsHeld;
  std::string calls;
  c.price.Buy(player, [&] { calls += "done"; }, [&] { calls += "fail"; });
  EXPECT_EQ(calls, c.completes ? "done" : "fail");
  EXPECT_EQ(player.GetItemStackByID(ItemID::Coin).Amount, c.coinsAfter);
  // Comes after the balance check because it is a second purchase attempt. Only the Video case
  // reaches the success path here; in the others the coins are short or the kind cannot be bought,
  // so the failure callback is the null one.
  c.price.Buy(player, nullptr, nullptr);  // missing callbacks are skipped
}

// Having exactly the price is enough, and one coin short takes nothing rather than a part. Video
// completes with 10 coins against an amount of 300, as its stack is not charged.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceBuyTest,
    testing::Values(BuyCase{"Affordable", Price(Price::PriceType::Item, {ItemID::Coin, 300}), 400, true, 100},
                    BuyCase{"Exact", Price(Price::PriceType::Item, {ItemID::Coin, 300}), 300, true, 0},
                    BuyCase{"Short", Price(Price::PriceType::Item, {ItemID::Coin, 300}), 299, false, 299},
                    BuyCase{"Video", Price(Price::PriceType::ADS, {ItemID::Coin, 300}), 10, true, 10},
                    BuyCase{"Wheel", Price(Price::PriceType::Spin, {ItemID::Coin, 1}), 10, false, 10},
                    BuyCase{"Daily", Price(Price::PriceType::Daily, {ItemID::Coin, 1}), 10, false, 10},
                    BuyCase{"Unknown", Price(static_cast<Price::PriceType>(2), {ItemID::Coin, 1}), 10, false, 10}),
    [](const testing::TestParamInfo<BuyCase>& tpi) { return std::string(tpi.param.name); });

TEST_F(PriceTest, AnItemPurchaseIsAnnouncedAsASpending) {
  PlayerData player;
  datatest::BusRecorder bus;
  // The default record holds 600 coins, so the price of 250 is covered.
  Price(Price::PriceType::Item, {ItemID::Coin, 250}).Buy(player, nullptr, nullptr);
  EXPECT_EQ(bus.items, (std::vector<std::pair<int, int>>{{1, -250}}));
}

}  // namespace
