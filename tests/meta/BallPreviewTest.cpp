#include "meta/BallPreview.h"

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "tests/level/LevelTestSupport.h"

namespace {

class BallPreviewTest : public leveltest::LevelFixture {};

// The ball pages ask about every ball they show; a question must leave the saved record as
// it was, with no empty stack for each ball looked at.
TEST_F(BallPreviewTest, AskingWhetherThePlayerHoldsAnItemLeavesTheRecordAsItWas) {
  ::PlayerData& record = data->PlayerData();
  record.LstItem.clear();
  record.LstItem.emplace_back(ItemID::Ball_3, 1);
  record.LstItem.emplace_back(ItemID::Free_Skin, 0);

  struct Case {
    ItemID id;
    bool held;
  };
  for (const Case& c : {Case{ItemID::Ball_3, true}, Case{ItemID::Ball_7, false}, Case{ItemID::Free_Skin, false},
                        Case{ItemID::Heart, false}})
    EXPECT_EQ(BallPreview::Holds(c.id), c.held) << static_cast<int>(c.id);

  ASSERT_EQ(record.LstItem.size(), 2u) << "nothing added for the items never held";
  EXPECT_EQ(record.LstItem[0].ItemID, ItemID::Ball_3);
  EXPECT_EQ(record.LstItem[1].Amount, 0);
}

}  // namespace
