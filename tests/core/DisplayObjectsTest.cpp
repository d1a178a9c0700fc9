/*
 * Checks how DisplayObjects switches a list of child objects on and off by index. Active shows the
 * listed objects and hides the others, with -1 and -2 as special single values for all and none;
 * ActiveAll sets the whole list at once. Results are read back through CheckActiveByIndex, which
 * looks at the state in the scene, so a hidden parent counts too.
 */
#include "core/DisplayObjects.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/CoreTestSupport.h"

namespace {

class DisplayObjectsTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    display = GameObject::Create("Stars")->AddComponent<DisplayObjects>();
    for (const char* name : {"A", "B", "C"}) display->lstObj.emplace_back(GameObject::Create(name, display->transform()));
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(display->CheckActiveByIndex(i));
    return out;
  }
  DisplayObjects* display = nullptr;
};

TEST_F(DisplayObjectsTest, ActiveShowsExactlyTheListedObjects) {
  struct Case {
    std::vector<int> indexs;
    std::vector<bool> shown;
  };
  // Indexes outside the list are skipped without an error: {5} matches nothing and hides all
  // three. In {-1, 0} the -1 is just such an index, which leaves only A. Repeating an index, as in
  // {2, 2}, changes nothing.
  const Case cases[] = {
      {{1}, {false, true, false}},
      {{0, 2}, {true, false, true}},
      {{-1}, {true, true, true}},
      {{-2}, {false, false, false}},
      {{-1, 0}, {true, false, false}},  // -1 means "all" only on its own
      {{}, {false, false, false}},
      {{5}, {false, false, false}},
      {{2, 2}, {false, false, true}},
  };
  for (const Case& c : cases) {
    // Every case starts with all three shown, so a false in the result proves that Active hid the
    // object.
    display->ActiveAll(true);
    display->Active(std::span<const int>(c.indexs));
    EXPECT_EQ(Shown(), c.shown) << "case with " << c.indexs.size() << " values, first "
                                << (c.indexs.empty() ? 0 : c.indexs[0]);
  }
}

TEST_F(DisplayObjectsTest, ActiveAllShowsOrHidesEverything) {
  display->ActiveAll(false);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  display->ActiveAll(true);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(DisplayObjectsTest, CheckActiveByIndexReadsTheSceneAndRejectsBadIndexes) {
  display->Active({0});
  display->gameObject()->SetActive(false);
  EXPECT_FALSE(display->CheckActiveByIndex(0)) << "shown in itself, but its parent is hidden";
  display->gameObject()->SetActive(true);
  EXPECT_TRUE(display->CheckActiveByIndex(0));
  EXPECT_FALSE(display->CheckActiveByIndex(-1));
  EXPECT_FALSE(display->CheckActiveByIndex(3));
}

TEST_F(DisplayObjectsTest, AMissingObjectIsSkipped) {
  Destroy(display->lstObj[1].Get());
  // Destroy takes effect as the frame runs, so one step is needed before the object is really
  // gone.
  coretest::Step();
  display->Active({0, 1, 2});
  // C still answers to index 2: the slot of the destroyed object stays in the list and reads as
  // not shown.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
}

}  // namespace
