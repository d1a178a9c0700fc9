#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/Watermill.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::Step;
using leveltest::StepSeconds;

// The watermill prefab in a casing of ground round its lower half, the way the forest levels
// lay it: a ball dropped into the casing has to be carried up by the paddles, since the casing
// reaches 2.6 from the axle and the ball cannot climb it.
class WatermillRideTest : public leveltest::LevelFixture {
 protected:
  static constexpr float kAxleX = 12.f;
  static constexpr float kAxleY = 6.f;
  static constexpr double kPi = 3.14159265358979323846;

  void SetUp() override {
    LevelFixture::SetUp();
    StartLevel(1);
    StepSeconds(0.5);
  }

  void LoadMill(bool autoMove) {
    std::string casing;
    for (int i = 0; i <= 12; ++i) {
      const double a = kPi + kPi * i / 12.0;
      casing += (i ? ", [" : "[") + std::to_string(kAxleX + 2.6 * std::cos(a)) + ", " +
                std::to_string(kAxleY + 2.6 * std::sin(a)) + "]";
    }
    const std::string json = R"({ "name": "Mill", "children": [
        { "name": "Casing", "tag": "Ground", "components": [ { "type": "EdgeCollider2D", "points": [)" + casing + R"(] } ] },
        { "name": "Wheel", "prefab": "watermill", "position": [)" + std::to_string(kAxleX) + ", " + std::to_string(kAxleY) +
                             R"(], "components": [ { "type": "Watermill", "autoMove": )" + (autoMove ? "true" : "false") +
                             R"( } ] } ] })";
    LoadResult loaded = ContentLoader::LoadText(json, "watermill fixture", flow->CurMap->transform());
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    wheel = loaded.root->transform()->Find("Wheel")->gameObject()->GetComponent<Watermill>();
    ASSERT_NE(wheel, nullptr);
  }

  // The highest the ball's centre gets over `seconds`, above the axle.
  float HighestOver(double seconds) {
    float top = -100.f;
    for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
      Step();
      top = std::max(top, BallAt().y - kAxleY);
    }
    return top;
  }

  Watermill* wheel = nullptr;
};

TEST_F(WatermillRideTest, ATurningWheelScoopsTheBallOutOfItsCasingAndCarriesItOverTheTop) {
  LoadMill(true);
  PutBall({kAxleX - 1.2f, kAxleY - 1.9f});  // low in the casing, on the rising side
  const float top = HighestOver(6.0);
  // On the drum's top the ball's centre is 1.2 + 0.5 over the axle.
  EXPECT_GT(top, 1.5f) << "carried up to the top of the drum";
  EXPECT_GT(BallAt().y, kAxleY - 2.6f) << "still in the wheel or on its casing, not fallen through it";
  EXPECT_EQ(ball->status, Ball::BallStatus::Active) << "riding a wheel hurts nothing";
}

TEST_F(WatermillRideTest, AStandingWheelHoldsTheBallInItsCasingUntilItIsSwitchedOn) {
  LoadMill(false);
  PutBall({kAxleX - 1.2f, kAxleY - 1.9f});
  EXPECT_LT(HighestOver(3.0), -1.0f) << "nothing lifts it while the wheel stands";
  wheel->MoveToEnd();
  EXPECT_GT(HighestOver(6.0), 1.5f);
  wheel->MoveToStart();
  EXPECT_FLOAT_EQ(wheel->GetComponent<Rigidbody2D>()->angularVelocity(), 0.f);
}

}  // namespace
