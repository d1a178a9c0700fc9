// The ball's "SoundDetect" sensor in a level: it sets off a pass-by sound zone a few metres
// away, and it never reaches anything else (a coin within its reach stays where it is, the
// ball weighs what it weighed).
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/CoinCS.h"
#include "sound/SoundDetect.h"
#include "tests/mechanisms/MechanismScene.h"

namespace {

using mechtest::MechanismScene;

// Ground, a sound zone 4 m to the right of where the ball starts (its own 1 m radius plus
// the sensor's 3 m just overlap), and a coin 2 m to the left: inside the sensor's reach, out
// of the ball's.
constexpr const char* kScene = R"({ "name": "F", "children": [
  { "name": "Ground", "position": [0, -0.5], "components": [ { "type": "BoxCollider2D", "size": [40, 1] } ] },
  { "name": "Zone", "layer": 31, "position": [3.9, 0.5], "components": [
      { "type": "CircleCollider2D", "isTrigger": true, "radius": 1 },
      { "type": "AudioSource", "clip": "saw_whirr" }, { "type": "SoundDetect" } ] },
  { "name": "Coin", "prefab": "coin", "position": [-2, 0.5] } ] })";

TEST_F(MechanismScene, TheBallsSensorSetsOffASoundZoneAndReachesNothingElse) {
  Load(kScene);
  GameObject* ball = PrefabLibrary::Instantiate("ball", nullptr, {0.f, 0.5f, 0.f});
  ASSERT_NE(ball, nullptr);
  GameObject* sensor = ball->transform()->Find("SoundDetect") ? ball->transform()->Find("SoundDetect")->gameObject() : nullptr;
  ASSERT_NE(sensor, nullptr) << "the ball carries its sound sensor";
  EXPECT_EQ(sensor->layer, SoundDetect::kSensorLayer);
  AudioSource* whirr = Get<AudioSource>("Zone");
  ASSERT_NE(whirr, nullptr);
  EXPECT_FALSE(whirr->isPlaying());
  Run(0.1);
  EXPECT_TRUE(whirr->isPlaying()) << "the zone heard the ball coming";
  EXPECT_FALSE(Get<CoinCS>("Coin")->trigerWithPlayer) << "the sensor does not pick coins up";
  EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->mass(), 1.f) << "the sensor adds no mass";
  // The two layers meet only each other: not the ball, not the ground, not the default layer.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(SoundDetect::kSensorLayer, SoundDetect::kZoneLayer));
  for (int layer : {0, 8, 9}) {
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(SoundDetect::kSensorLayer, layer)) << layer;
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(SoundDetect::kZoneLayer, layer)) << layer;
  }
}

}  // namespace
