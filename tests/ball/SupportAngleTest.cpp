// Face limits of boxes, and the push-back of movable blocks.
#include "ball/SupportAngle.h"

#include <gtest/gtest.h>

#include "ball/MoveBackConner.h"
#include "core/Extentions.h"
#include "tests/ball/BallScene.h"

namespace {

using balltest::BallScene;

class SupportAngleTest : public BallScene {};

// topBottom is the expected half-width, in degrees from the vertical, of the sector that counts as
// top or bottom. The sides get the rest, up to 90.
struct BoxCase {
  Vector2 size;
  Vector3 scale;
  float topBottom;
};

class SupportAngleBoxTest : public SupportAngleTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SupportAngleBoxTest, TheDiagonalSplitsTopAndBottomFromTheSides) {
  const BoxCase c = GetParam();
  GameObject* plank = Box("Plank", {0.f, 0.f}, c.size);
  plank->transform()->SetLocalScale(c.scale);
  auto* angle = plank->AddComponent<SupportAngle>();
  EXPECT_NEAR(angle->AngleTopBotton(), c.topBottom, 0.01f);
  EXPECT_NEAR(angle->AngleLeftRight(), 90.f - c.topBottom, 0.01f);
}

// The expected angle is atan(width / height) of the scaled box: 4 by 1 gives atan(4) = 75.9638, 1
// by 4 gives atan(0.25) = 14.0362. The last row mirrors the plank with a scale of -4 and must give
// the same angle, so the sign of the scale may not reach the result.
INSTANTIATE_TEST_SUITE_P(Boxes, SupportAngleBoxTest,
                         ::testing::Values(BoxCase{{1.f, 1.f}, {1.f, 1.f, 1.f}, 45.f},
                                           BoxCase{{4.f, 1.f}, {1.f, 1.f, 1.f}, 75.9638f},
                                           BoxCase{{1.f, 4.f}, {1.f, 1.f, 1.f}, 14.0362f},
                                           // A square stretched into a plank is judged as the plank.
                                           BoxCase{{1.f, 1.f}, {4.f, 1.f, 1.f}, 75.9638f},
                                           BoxCase{{1.f, 1.f}, {-4.f, 1.f, 1.f}, 75.9638f}));

TEST_F(SupportAngleTest, OtherShapesUse45) {
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->AddComponent<CircleCollider2D>();
  EXPECT_EQ(wheel->AddComponent<SupportAngle>()->AngleTopBotton(), 45.f);
  EXPECT_EQ(GameObject::Create("Empty")->AddComponent<SupportAngle>()->AngleTopBotton(), 45.f);
}

// The point lies atan(1.8 / 0.5), about 74.5 degrees, from the vertical. That is inside the
// plank's 75.96, so Top, but outside a square's 45, so the same point turns into Right.
TEST_F(SupportAngleTest, APointOnTheTopFaceOfAPlankIsTopEvenFarFromTheMiddle) {
  GameObject* plank = Box("Plank", {0.f, 0.f}, {4.f, 1.f});
  auto* angle = plank->AddComponent<SupportAngle>();
  const Vector2 nearTheEnd{1.8f, 0.5f};  // 74 degrees off straight up
  EXPECT_EQ(Extentions::GetDirectionCollider(Vector2::zero(), nearTheEnd, angle->AngleTopBotton(), angle->AngleLeftRight()),
            Direct::Top);
  EXPECT_EQ(Extentions::GetDirectionCollider(Vector2::zero(), nearTheEnd, 45.f, 45.f), Direct::Right);
}

struct PushCase {
  Vector2 vectorBack;
  float percent;
  Vector2 velocity;
};

class MoveBackTest : public SupportAngleTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(MoveBackTest, TheBlockSlidesAlongTheVectorAtPercent) {
  const PushCase c = GetParam();
  GameObject* block = Box("Block", {0.f, 5.f}, {1.f, 1.f});
  // The body goes on before MoveBackConner, because a block lacking one is already reported when
  // that component is added.
  block->AddComponent<Rigidbody2D>();
  auto* push = block->AddComponent<MoveBackConner>();
  push->percent = c.percent;
  push->MoveBack(c.vectorBack);
  EXPECT_NEAR(push->Rigi2D()->velocity().x, c.velocity.x, 1e-5f);
  EXPECT_NEAR(push->Rigi2D()->velocity().y, c.velocity.y, 1e-5f);
}

// Only the direction of vectorBack counts, and percent becomes the speed. {3, 4} has length 5, so
// percent 2 gives 2 * {0.6, 0.8} = {1.2, 1.6}, while lengths 0.24 and 12 both end at speed 0.5. A
// zero vector has no direction and must leave the block at rest.
INSTANTIATE_TEST_SUITE_P(Vectors, MoveBackTest,
                         ::testing::Values(PushCase{{-0.24f, 0.f}, 0.5f, {-0.5f, 0.f}},
                                           PushCase{{12.f, 0.f}, 0.5f, {0.5f, 0.f}},
                                           PushCase{{3.f, 4.f}, 2.f, {1.2f, 1.6f}},
                                           PushCase{{0.f, 0.f}, 0.5f, {0.f, 0.f}}));

TEST_F(SupportAngleTest, ABlockWithoutABodyIsReportedAndIgnored) {
  // The capture has to open before the component is added, since the message is expected before
  // MoveBack is ever called.
  LogCapture log;
  auto* push = Box("Painted", {0.f, 0.f}, {1.f, 1.f})->AddComponent<MoveBackConner>();
  EXPECT_TRUE(log.Contains("Painted")) << "the log names the object";
  push->MoveBack({1.f, 0.f});  // no crash
}

}  // namespace
