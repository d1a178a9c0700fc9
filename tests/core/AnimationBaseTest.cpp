/*
 * Checks that bools, triggers and skin names given to an AnimationBase reach the Animator and the
 * skeleton on the same object, and that a wrapper with no Animator reports this a single time. The
 * fixture writes a small controller and a skeleton to temporary folders and points the static
 * folder settings at them, so both must be in place before the components load their data and must
 * be put back afterwards.
 */
#include "core/AnimationBase.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::Step;

class AnimationBaseTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    skeletonFolder = coretest::UseTestSkeleton();
    controllers = coretest::NewTempFolder("rq_core_tests_controllers");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any Animator reads it. The file's stem is the name the test assigns to
    // animator->controller.
    std::ofstream(controllers / "test_boss.json") << R"({
      "parameters": { "Attack": "bool", "Hit": "trigger" },
      "entry": "Idle",
      "states": { "Idle": { "animation": "Idle", "loop": true }, "Run": { "animation": "Run", "loop": true },
                  "Hit": { "animation": "Hit", "loop": false } },
      "transitions": [ { "from": "Idle", "to": "Run", "when": ["Attack"] },
                       { "from": "*", "to": "Hit", "when": ["Hit"] } ] })";
    AnimatorController::SetFolder(controllers);
  }
  void TearDown() override {
    // The folder setting is static and outlives the fixture, so it goes back to the real content
    // before the temporary folder is deleted.
    AnimatorController::SetFolder(ContentLoader::Root() / "anim" / "controllers");
    coretest::RemoveFolder(controllers);
    coretest::ForgetTestSkeleton(skeletonFolder);
    CoreFixture::TearDown();
  }

  std::filesystem::path skeletonFolder;
  std::filesystem::path controllers;
};

TEST_F(AnimationBaseTest, ParametersAndSkinsReachTheMachineAndTheSkeleton) {
  GameObject* boss = GameObject::Create("Boss");
  // Made in code in this order, the wrapper wakes before the parts it drives exist.
  auto* wrapper = boss->AddComponent<AnimationBase>();
  auto* view = boss->AddComponent<SkeletonAnimation>();
  view->skeletonDataName = "test_ball";
  view->Initialize(true);
  auto* animator = boss->AddComponent<Animator>();
  animator->controller = "test_boss";
  animator->Rebind();
  Step();

  wrapper->SetBool("Attack", true);
  EXPECT_TRUE(wrapper->GetBool("Attack"));
  Step(2);
  EXPECT_TRUE(animator->IsInState("Run"));
  // Attack is still true here. The "*" transition has to take the machine out of Run on the
  // trigger alone.
  wrapper->SetTrigger("Hit");
  Step(2);
  EXPECT_TRUE(animator->IsInState("Hit"));

  wrapper->LoadSkin("3");
  EXPECT_EQ(view->GetSkeleton()->SkinName(), "3");
}

TEST_F(AnimationBaseTest, WithoutAStateMachineItSaysSoOnce) {
  auto* wrapper = GameObject::Create("Boss")->AddComponent<AnimationBase>();
  // Opened after the wrapper exists, so only the three calls below are counted. Each of them needs
  // the missing Animator, yet one error in total is allowed.
  LogCapture log;
  wrapper->SetBool("Attack", true);
  EXPECT_FALSE(wrapper->GetBool("Attack"));
  wrapper->SetTrigger("Hit");
  size_t errors = 0;
  for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1u);
}

}  // namespace
