/*
 * Runs an EffectPool over two tiny prefab files. InitData builds the catalog from effectDataList,
 * and ShowEffect looks an entry up by its name, takes a hidden copy or adds one, places it and
 * hides it again after the entry's duration. Copies are kept for reuse, so the tests check both
 * how the pool grows and that a reused copy carries nothing over. Names that are unknown or listed
 * twice must end up in the log.
 */
#include "core/EffectPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::Step;
using coretest::StepSeconds;

// Effect templates come from prefab files: these tests use a content folder of their own.
class EffectPoolTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    savedRoot = ContentLoader::Root();
    root = coretest::NewTempFolder("rq_core_tests_effects");
    std::filesystem::create_directories(root / "prefabs" / "effects");
    std::ofstream(root / "prefabs" / "effects" / "crack.json") << R"({ "name": "Crack" })";
    std::ofstream(root / "prefabs" / "effects" / "bomb.json") << R"({ "name": "Bomb" })";
    ContentLoader::SetRoot(root);
    // Drops prefabs loaded from the earlier root, so that the templates come from the files
    // written above. TearDown clears again for the same reason, in the other direction.
    PrefabLibrary::Clear();

    owner = GameObject::Create("Managers");
    pool = owner->AddComponent<EffectPool>();
    // The entry names match those of EffectPool::EffectName, which is how the tests that pass the
    // enum reach these entries.
    pool->effectDataList = {
        {"GroundCrack", PrefabRef{"effects/crack"}, 1.f},
        {"EnemyBomb", PrefabRef{"effects/bomb"}, 0.5f},
    };
  }
  void TearDown() override {
    PrefabLibrary::Clear();
    ContentLoader::SetRoot(savedRoot);
    coretest::RemoveFolder(root);
    CoreFixture::TearDown();
  }

  std::filesystem::path savedRoot;
  std::filesystem::path root;
  GameObject* owner = nullptr;
  EffectPool* pool = nullptr;
};

TEST_F(EffectPoolTest, EffectsInUseAddCopiesAndHiddenOnesAreReused) {
  pool->InitData(owner->transform());
  const EffectData& crack = pool->effectDataList[0];
  GameObject* a = pool->ShowEffect(crack, {1, 0, 0});
  GameObject* b = pool->ShowEffect(crack, {2, 0, 0});
  GameObject* c = pool->ShowEffect(crack, {3, 0, 0});
  ASSERT_TRUE(a && b && c);
  // All three are shown within the same frame, so none is free and each call has to add a copy.
  EXPECT_TRUE(a != b && b != c && a != c);
  EXPECT_EQ(pool->PoolSize("GroundCrack"), 3u);
  EXPECT_EQ(a->transform()->parent(), owner->transform());
  EXPECT_EQ(c->transform()->position(), (Vector3{3, 0, 0}));

  // Just past the 1 s duration of GroundCrack, so all three copies are hidden by now and the next
  // call has a choice.
  StepSeconds(1.1);
  EXPECT_FALSE(a->activeSelf()) << "hidden after the entry's duration";
  GameObject* again = pool->ShowEffect(crack, {4, 0, 0});
  EXPECT_EQ(again, a) << "the first hidden copy is reused";
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(pool->PoolSize("GroundCrack"), 3u) << "the pool does not grow while copies are free";
  StepSeconds(1.1);
  EXPECT_EQ(pool->PoolSize("GroundCrack"), 3u) << "and never shrinks";
}

TEST_F(EffectPoolTest, LifetimesRunOnRealTime) {
  GameObject* bomb = pool->ShowEffect(EffectPool::EffectName::EnemyBomb, {0, 0, 0}, {0, 1});
  ASSERT_NE(bomb, nullptr);
  Time::SetTimeScale(0.f);
  // Longer than the bomb's 0.5 s. With game time stopped, only real time can have hidden it.
  StepSeconds(0.6);
  EXPECT_FALSE(bomb->activeSelf());
}

TEST_F(EffectPoolTest, ShowingBeforeSetUpUsesThePoolsOwnObject) {
  // InitData is deliberately not called: the first show has to set the pool up and use the object
  // it sits on as the parent.
  GameObject* crack = pool->ShowEffect(pool->effectDataList[0], {0, 0, 0});
  ASSERT_NE(crack, nullptr);
  EXPECT_TRUE(pool->IsInitialized());
  EXPECT_EQ(crack->transform()->parent(), owner->transform());
}

TEST_F(EffectPoolTest, TheDirectionTurnsTheUpAxisAndAPlainShowResetsIt) {
  // The direction {1, 0} must become the copy's up axis, a quarter turn from the unrotated {0, 1}.
  GameObject* fx = pool->ShowEffect(EffectPool::EffectName::GroundCrack, {0, 0, 0}, {1, 0});
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform()->up().x, 1.f, 1e-4f);
  EXPECT_NEAR(fx->transform()->up().y, 0.f, 1e-4f);
  StepSeconds(1.1);
  GameObject* plain = pool->ShowEffect(pool->effectDataList[0], {0, 0, 0});
  // Makes sure this is the turned copy. A new one would face up anyway and prove nothing about the
  // reset.
  ASSERT_EQ(plain, fx);
  EXPECT_NEAR(plain->transform()->up().y, 1.f, 1e-4f) << "a reused copy does not keep its old turn";
}

TEST_F(EffectPoolTest, AnEffectOutsideTheCatalogIsReported) {
  pool->InitData(owner->transform());
  LogCapture log;
  // The prefab itself exists; only the name is absent from the catalog, so the lookup is by name
  // and not by template.
  EffectData stray{"Sparkle", PrefabRef{"effects/crack"}, 1.f};
  EXPECT_EQ(pool->ShowEffect(stray, {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains("Sparkle", LogLevel::Error));
  pool->effectDataList.clear();
  // Called a second time so that the catalog is rebuilt from the now empty list and EnemyBomb can
  // no longer be found.
  pool->InitData(owner->transform());
  EXPECT_EQ(pool->ShowEffect(EffectPool::EffectName::EnemyBomb, {0, 0, 0}, {0, 1}), nullptr);
  EXPECT_TRUE(log.Contains("EnemyBomb", LogLevel::Error));
}

TEST_F(EffectPoolTest, ATwiceListedNameIsAnAuthoringError) {
  // The duplicate points to the other prefab, which lets the name of the shown object tell which
  // entry won.
  pool->effectDataList.push_back({"GroundCrack", PrefabRef{"effects/bomb"}, 2.f});
  LogCapture log;
  pool->InitData(owner->transform());
  EXPECT_TRUE(log.Contains("twice", LogLevel::Error));
  GameObject* fx = pool->ShowEffect(EffectPool::EffectName::GroundCrack, {0, 0, 0}, {0, 1});
  ASSERT_NE(fx, nullptr);
  // rfind with position 0 is a prefix test, so a copy may carry a suffix after the template's
  // name.
  EXPECT_EQ(fx->name.rfind("Crack", 0), 0u) << "the first entry is the one used";
}

}  // namespace
