// The ball as the content ships it.
#include <gtest/gtest.h>

#include "ball/Ball.h"
#include "ball/BallCollider.h"
#include "ball/BallMove.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/ball/BallScene.h"

namespace {

using balltest::BallScene;

// Checks the ball prefab the way the content library delivers it: loading logs no errors, the
// parts it needs are present and its sensing mask skips its own layer. The last test builds a ball
// by hand on a bare object instead, to show that its calls survive without those parts.
class BallPrefabTest : public BallScene {};

TEST_F(BallPrefabTest, LoadsCleanlyAsThePlayersBall) {
  // Declared before the ball is made, so that errors logged during loading are captured as well.
  LogCapture log;
  Ball* ball = MakeBall({0.f, 0.f});
  ASSERT_NE(ball, nullptr);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  GameObject* go = ball->gameObject();
  EXPECT_EQ(go->tag, "Player");
  ASSERT_NE(ball->BallMove(), nullptr);
  ASSERT_NE(ball->BallCollider(), nullptr);
  ASSERT_NE(ball->Body(), nullptr);
  EXPECT_EQ(ball->Body()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_TRUE(ball->Body()->freezeRotation()) << "unable to turn until first steered";
  ASSERT_NE(ball->BallCollider()->Col2D(), nullptr);
  EXPECT_FALSE(ball->BallCollider()->Col2D()->isTrigger());
  EXPECT_FLOAT_EQ(ball->BallCollider()->Radius(), balltest::kRadius);
  EXPECT_GT(ball->BallMove()->speed, 0.f);
  EXPECT_GT(ball->BallMove()->force, 0.f);
}

TEST_F(BallPrefabTest, TheSensingMaskLeavesOutTheBallsOwnLayer) {
  Ball* ball = MakeBall({0.f, 0.f});
  const int layer = ball->gameObject()->layer;
  // The mask has one bit per layer: a ball on layer 3 would need bit 8 clear, while the default
  // layer 0 is bit 1.
  EXPECT_EQ(ball->BallCollider()->layerMask & (1 << layer), 0);
  EXPECT_NE(ball->BallCollider()->layerMask & 1, 0) << "the default layer (ground, walls) is seen";
}

TEST_F(BallPrefabTest, ABallWithoutItsPartsSaysWhatIsMissing) {
  LogCapture log;
  GameObject* go = GameObject::Create("HalfBall");
  // Adding the component alone must already log a message that names the object, before any frame
  // has run.
  go->AddComponent<Ball>();
  EXPECT_TRUE(log.Contains("HalfBall"));
  Ball* ball = go->GetComponent<Ball>();
  ball->GetAttack(1, true);  // no crash without its parts
  ball->Relife({1.f, 2.f, 0.f});
  ball->SetUpBallWin();
  World::Get().Frame(0.1);
}

}  // namespace
