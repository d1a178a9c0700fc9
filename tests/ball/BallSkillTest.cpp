// The ball's skills in a running level: the magnet's catching order, the offer dialog and its
// video, the undying look and protection, and the countdowns and revival that end them.
#include <gtest/gtest.h>

#include "ads/AdsBridge.h"
#include "ads/AdsManager.h"
#include "ball/BallAnimation.h"
#include "ball/BallMagnet.h"
#include "ball/BallSkillDialog.h"
#include "ball/BallUndie.h"
#include "core/CountdownTimer.h"
#include "core/EffectPool.h"
#include "engine/platform/Platform.h"
#include "mechanisms/ChasingCoin.h"
#include "tests/level/LevelTestSupport.h"

namespace {


// Runs the magnet, the undying skill, their offer dialogs and the ball's look inside a started
// level. A skill is switched on directly or through a dialog whose video succeeds, and it ends by
// its countdown or by a revival. The tests advance the world in frames and read the state the
// parts share: the skill flags, the ball's status, the HUD timers and the global time scale. The
// dialog tests build on the skill fixture, while the look tests have their own, which needs an
// effect pool in place before the level starts.
class BallSkillTest : public leveltest::LevelFixture {
 protected:
  // The level is started and run for 0.3 s before the parts are looked up on its ball. A failed
  // assertion here keeps the test body from running, so no test dereferences a missing part.
  void SetUp() override {
    LevelFixture::SetUp();
    StartLevel(0);
    leveltest::StepSeconds(0.3);
    magnet = ball->GetComponent<BallMagnet>();
    undie = ball->GetComponent<BallUndie>();
    look = ball->GetComponent<BallAnimation>();
    ASSERT_TRUE(magnet && undie && look);
  }
  // A coin made after the ball started is unknown to the magnet, so these take the level's
  // list: the magnet is told about them the way it learns at start.
  GameObject* Coin(const std::string& name, Vector2 at) {
    GameObject* coin = PrefabLibrary::Instantiate("coin", flow->CurMap->transform(), {at.x, at.y, 0.f});
    coin->name = name;
    return coin;
  }
  bool Caught(GameObject* coin) const { return coin->GetComponent<ChasingCoin>()->isCatch; }
  void FixedSteps(int n) {
    // One frame of 0.02 s is exactly one physics step.
    for (int i = 0; i < n; ++i) World::Get().Frame(0.02);
  }

  BallMagnet* magnet = nullptr;
  BallUndie* undie = nullptr;
  BallAnimation* look = nullptr;
};

TEST_F(BallSkillTest, TheMagnetCatchesOneCoinPerStepInListOrderNotNearestFirst) {
  // Without gravity the ball hangs at y = 3, level with the coins, so only the magnet decides what
  // is caught over the steps.
  ball->Body()->SetGravityScale(0.f);
  PutBall({0.f, 3.f});
  GameObject* far = Coin("Far", {3.f, 3.f});
  GameObject* gone = Coin("Gone", {1.f, 3.f});
  GameObject* near = Coin("Near", {0.5f, 3.f});
  GameObject* outside = Coin("Outside", {30.f, 3.f});
  // Replaces the list learnt at start. The coins lie 3, 1, 0.5 and 30 m from the ball, so catching
  // by distance would give a different order from catching by list.
  magnet->coins = {Ref<GameObject>(far), Ref<GameObject>(gone), Ref<GameObject>(near), Ref<GameObject>(outside)};
  // A Ref reads null once its object is gone, where the raw pointer would dangle. The step below
  // lets the destruction take effect and leaves a dead entry in the magnet's list.
  Ref<GameObject> goneRef(gone);
  Destroy(gone);
  leveltest::Step();
  ASSERT_EQ(goneRef.Get(), nullptr);
  magnet->TurnOn();
  EXPECT_TRUE(magnet->effect->activeSelf()) << "the field shows round the ball";
  EXPECT_TRUE(hud->magnetTimer->gameObject()->activeSelf()) << "its countdown shows";
  FixedSteps(1);
  EXPECT_TRUE(Caught(far)) << "first in the list, though farther";
  EXPECT_FALSE(Caught(near));
  FixedSteps(1);
  EXPECT_FALSE(Caught(near)) << "the destroyed coin took this step";
  // The caught coin and the destroyed one have both left the list by now, so the near and the
  // outside coin remain.
  EXPECT_EQ(magnet->coins.size(), 2u);
  FixedSteps(1);
  EXPECT_TRUE(Caught(near));
  FixedSteps(5);
  EXPECT_FALSE(Caught(outside)) << "outside the catch box";
  // The coin out of reach keeps its entry: five more steps neither catch it nor drop it.
  EXPECT_EQ(magnet->coins.size(), 1u);
}

TEST_F(BallSkillTest, TheMagnetKnowsTheCoinsOfTheLevelWhenTheBallStarts) {
  ASSERT_EQ(magnet->coins.size(), 1u) << "the test level has one coin";
  EXPECT_EQ(magnet->coins.front()->name, "Coin");
  EXPECT_FALSE(magnet->isSkillActive);
  EXPECT_FALSE(magnet->effect->activeSelf());
}

TEST_F(BallSkillTest, ACaughtCoinReachesTheBallAndIsCredited) {
  ball->Body()->SetGravityScale(0.f);
  PutBall({-3.f, 4.f});
  magnet->TurnOn();
  ASSERT_GT(leveltest::SecondsUntil([&] { return flow->CoinInGame > 0; }, 3.0), 0.0);
}

TEST_F(BallSkillTest, TheCountdownEndsTheMagnet) {
  // The time is set before the skill is turned on, so the countdown starts from 0.5 s. The flag
  // must then drop later than 0.4 s and within the 1 s allowed.
  magnet->time = 0.5f;
  magnet->TurnOn();
  ASSERT_GT(leveltest::SecondsUntil([&] { return !magnet->isSkillActive; }, 1.0), 0.4);
  EXPECT_FALSE(magnet->effect->activeSelf());
  EXPECT_FALSE(hud->magnetTimer->gameObject()->activeSelf());
}

TEST_F(BallSkillTest, UndyingProtectsAndChangesEveryAnimationAskedForWhileItRuns) {
  undie->TurnOn();
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect);
  leveltest::Step();
  EXPECT_EQ(look->Playing(), "Run_Play2");
  // Protect makes the ball drop the hit, so no heart is taken from the level's count.
  ball->GetAttack(1, true);
  EXPECT_EQ(flow->CurHeart, 3) << "protected";
  struct Case {
    Ball::Anim anim;
    const char* normal;
    const char* undying;
  };
  for (const Case c : {Case{Ball::Anim::Idle_Play, "Idle_Play", "Idle_Play2"}, Case{Ball::Anim::Hit_Play, "Hit_Play", "Hit_Play2"},
                       Case{Ball::Anim::Lose_Play, "Lose_Play", "Lose_Play2"}, Case{Ball::Anim::Win, "Win", "Win"}}) {
    // The flag is set by hand, so each name is checked for both states without waiting for a
    // countdown. Win is the one case here that keeps its name in both.
    undie->isSkillActive = true;
    EXPECT_EQ(look->LoopFor(c.anim), c.undying);
    undie->isSkillActive = false;
    EXPECT_EQ(look->LoopFor(c.anim), c.normal);
  }
}

TEST_F(BallSkillTest, UndyingEndsWithItsCountdownAndTheProtectionWithItsOwnTime) {
  undie->time = 0.5f;
  undie->TurnOn();
  ASSERT_TRUE(hud->undieTimer->gameObject()->activeSelf());
  // The skill flag and the ball's protection end separately: this waits for the flag first, and
  // the next line gives the status up to another second to return to Active.
  ASSERT_GT(leveltest::SecondsUntil([&] { return !undie->isSkillActive; }, 1.0), 0.4);
  EXPECT_GT(leveltest::SecondsUntil([&] { return ball->status == Ball::BallStatus::Active; }, 1.0), -0.5);
  EXPECT_EQ(ball->status, Ball::BallStatus::Active);
}

TEST_F(BallSkillTest, ARevivalEndsBothSkillsAndTheProtection) {
  magnet->TurnOn();
  undie->TurnOn();
  leveltest::Step();
  // The flags and the status are read right after the call, with no frame between, so the revival
  // itself has to end the skills. Only the animation gets a step to follow.
  flow->ComeBackCheckPoint();
  EXPECT_FALSE(magnet->isSkillActive);
  EXPECT_FALSE(undie->isSkillActive);
  EXPECT_EQ(ball->status, Ball::BallStatus::Active);
  leveltest::Step();
  EXPECT_EQ(look->Playing(), "Idle_Play") << "the normal look is back";
}

// Adds an ads manager to the running level and picks up the magnet's dialog, which the tests then
// close or answer by hand.
class SkillDialogTest : public BallSkillTest {
 protected:
  void SetUp() override {
    BallSkillTest::SetUp();
    managers->AddComponent<AdsManager>();
    dialog = hud->magnetDialog->GetComponent<BallSkillDialog>();
    ASSERT_NE(dialog, nullptr);
  }
  BallSkillDialog* dialog = nullptr;
};

TEST_F(SkillDialogTest, TheOfferFreezesTheLevelHalfASecondAfterItShows) {
  hud->ShowMagnetSkillDialog();
  // The freeze is due at 0.5 s: at 0.4 s the level still runs, and 0.2 s later, at 0.6 s, it
  // stands still.
  leveltest::StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  leveltest::StepSeconds(0.2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  dialog->CloseDialog();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  leveltest::StepSeconds(0.5);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_FALSE(magnet->isSkillActive);
}

TEST_F(SkillDialogTest, AnOfferClosedAtOnceNeverFreezesTheLevel) {
  hud->ShowMagnetSkillDialog();
  leveltest::StepSeconds(0.1);
  dialog->CloseDialog();
  // Closing at 0.1 s has to cancel the pending freeze. Running on to 1.1 s passes the moment at
  // which it would have come.
  leveltest::StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

// Taken at once (before the offer's own freeze) or after it, the video plays over a level
// that stands still: the ball neither rolls nor falls behind it.
TEST_F(SkillDialogTest, AWatchedVideoTurnsTheSkillOnAndAFailedOneOnlyCloses) {
  // The failed ones first: a watched magnet stays on for a while.
  for (const bool watched : {false, true})
  for (const double takenAfter : {0.6, 0.1}) {
    SCOPED_TRACE(std::string(watched ? "watched" : "failed") + ", taken after " + std::to_string(takenAfter) + " s");
    // Fixes how the video will end, and has to be set before the offer is taken.
    AdsBridge::SetVideoResultForTests(watched);
    // At 3 m/s the ball would roll about 0.9 m in the 0.3 s watched below, so a level that was not
    // frozen would show in its position.
    ball->Body()->SetVelocity({3.f, 0.f});
    hud->ShowMagnetSkillDialog();
    leveltest::StepSeconds(takenAfter);
    dialog->ShowADS();
    EXPECT_TRUE(dialog->WaitingForVideo());
    const Vector3 before = ball->transform()->position();
    // Comparing the count of physics steps catches a running simulation even if the ball happened
    // not to move; 0.3 s would otherwise hold about 15 steps of 0.02 s.
    const uint64_t steps = World::Get().Time().fixedStepCount;
    leveltest::StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f) << "frozen while the video plays";
    EXPECT_EQ(World::Get().Time().fixedStepCount, steps);
    EXPECT_EQ(ball->transform()->position().x, before.x);
    ASSERT_GT(leveltest::SecondsUntil([&] { return !dialog->WaitingForVideo(); }, AdsBridge::kNoVideoSeconds + 0.5), 0.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(magnet->isSkillActive, watched);
    leveltest::StepSeconds(0.5);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
  }
}

TEST_F(SkillDialogTest, OfflineTheOfferTakenClosesAndTheLevelGoesOn) {
  Platform::SetNetworkReachableForTests(false);
  // The offer is taken once before its own freeze at 0.5 s and once after it. In the first case
  // the freeze must not arrive late; in the second it must be undone.
  for (const double takenAfter : {0.1, 0.6}) {
    SCOPED_TRACE("taken after " + std::to_string(takenAfter) + " s");
    hud->ShowMagnetSkillDialog();
    leveltest::StepSeconds(takenAfter);
    dialog->ShowADS();
    EXPECT_FALSE(dialog->WaitingForVideo());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    leveltest::StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(magnet->isSkillActive);
  }
  // Drops the override, so the forced offline state is not carried into later tests of the same
  // process.
  Platform::SetNetworkReachableForTests(std::nullopt);
}

TEST_F(SkillDialogTest, APickupOffersItsSkill) {
  LoadResult pickup = ContentLoader::LoadText(R"({ "name": "Shield", "prefab": "skill_undie", "position": [3, 0.8] })", "pickup",
                                              flow->CurMap->transform());
  ASSERT_TRUE(pickup.ok());
  // Puts the ball's centre 0.2 m below the pickup's, well within its radius of 0.5, so the two
  // touch without any steering.
  PutBall({3.f, 0.6f});
  leveltest::StepSeconds(0.1);
  EXPECT_TRUE(hud->undieDialog->activeSelf());
  EXPECT_FALSE(pickup.root->activeSelf()) << "the pickup goes";
  hud->undieDialog->GetComponent<BallSkillDialog>()->ShowADS();
  ASSERT_GT(leveltest::SecondsUntil([&] { return undie->isSkillActive; }, 2.0), 0.0);
}

}  // namespace

namespace {

// The pool, with one puff effect lasting 0.5 s, is filled and handed to the level data before the
// level starts.
class BallLookTest : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    pool = managers->AddComponent<EffectPool>();
    EffectData puff;
    puff.effectName = "BallPuff";
    puff.effectObject.name = "effects/fx_puff";
    puff.effectDuration = 0.5f;
    pool->effectDataList.push_back(puff);
    data->effectPool = pool;
    StartLevel(0);
    leveltest::StepSeconds(0.5);
  }
  EffectPool* pool = nullptr;
};

TEST_F(BallLookTest, ATakeOffAndALandingEachRaiseAPuffAndTheLookFollowsTheBall) {
  BallAnimation* look = ball->GetComponent<BallAnimation>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->Playing(), "Idle_Play");
  ball->BallMove()->JumpAddForce(1.f);
  // The cue is raised by hand at the ball's lowest point, one radius of 0.5 under its centre.
  ball->Raise(Ball::Cue::JumpEffect, ball->transform()->position().xy() - Vector2{0.f, 0.5f});
  EXPECT_EQ(pool->PoolSize("BallPuff"), 1u) << "the take-off puff";
  // Waiting 0.6 s outlasts the puff's 0.5 s, so the take-off puff is back in the pool before the
  // landing one is counted.
  leveltest::StepSeconds(0.6);
  ASSERT_GT(leveltest::SecondsUntil([&] { return !ball->BallMove()->isJumping; }, 3.0), 0.0);
  int shown = 0;
  // Counts live objects whose name begins with fx_puff; rfind with position 0 matches only at the
  // start. Templates and hidden, pooled objects are left out.
  for (const auto& object : World::Get().AllObjects())
    shown += object && !object->IsTemplate() && object->activeInHierarchy() && object->name.rfind("fx_puff", 0) == 0;
  EXPECT_EQ(shown, 1) << "the landing puff shows (the take-off one has gone back to the pool)";
  ball->GetAttack(1, true);
  leveltest::Step();
  EXPECT_EQ(look->Playing(), "Hit_Play") << "a hit cuts the landing squash short";
  EXPECT_LT(look->Skeleton()->Alpha(), 1.f + 1e-6f);
  leveltest::StepSeconds(0.5);
  EXPECT_LT(look->Skeleton()->Alpha(), 0.99f) << "the skeleton blinks with the ball";
}

}  // namespace
