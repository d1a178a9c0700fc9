// The level scene as shipped carries what a player must see in it.
#include <gtest/gtest.h>

#include "core/TextNotify.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

// Loads the shipped scenes/ingame.json into an empty world, runs a frame so the scene is live,
// raises a notice and runs another frame before looking at the result. No managers are built here,
// so the notice has to come from the scene file itself. The world and the prefab library are
// cleared before and after, so nothing carries over between tests.
class LevelSceneContentTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
  }
  void TearDown() override {
    World::Reset();
    PrefabLibrary::Clear();
  }
};

TEST_F(LevelSceneContentTest, ANoticeRaisedInALevelIsShownOnItsCanvas) {
  const LoadResult loaded = ContentLoader::LoadFile(ContentLoader::PathOf("scenes/ingame.json"));
  ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
  World::Get().Frame(1.0 / 60);
  TextNotify* notice = TextNotify::Instance();
  ASSERT_NE(notice, nullptr) << "the level scene has its own notice";
  ASSERT_NE(notice->txt_Notify.Get(), nullptr);
  notice->Show("Dont Enough Heart");
  World::Get().Frame(1.0 / 60);
  Text* text = notice->txt_Notify.Get();
  EXPECT_EQ(text->text, "Dont Enough Heart");
  EXPECT_TRUE(text->gameObject()->activeInHierarchy());
  EXPECT_NE(text->gameObject()->GetComponentInParent<Canvas>(), nullptr);
  // Above the pause page, which covers the HUD while it shows.
  Transform* canvas = text->gameObject()->GetComponentInParent<Canvas>()->transform();
  const auto& order = canvas->Children();
  // A notice text that is not a direct child of the canvas keeps -1, which can never be greater
  // than pauseAt, so the check below fails.
  int pauseAt = -1, noticeAt = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->gameObject()->name == "Pause") pauseAt = static_cast<int>(i);
    if (order[i] == text->transform()) noticeAt = static_cast<int>(i);
  }
  EXPECT_GT(noticeAt, pauseAt);
}

}  // namespace
