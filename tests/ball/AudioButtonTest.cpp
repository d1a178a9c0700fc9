// Interface buttons that click with a sound.
#include "ball/AudioButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "tests/core/FakeServices.h"

namespace {

// Each test starts from a reset world with a fake ILevelAudio provided, presses a Button and reads
// back which sound numbers the fake recorded.
class AudioButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    World::Get().Services().Provide<ILevelAudio>(&audio);
  }
  // Runs before the members are destroyed, so the world is reset while the fake it was given a
  // pointer to still exists.
  void TearDown() override { World::Reset(); }
  fakes::LevelAudio audio;
  // A reference bound to the fake's own list, so it must stay declared after audio.
  const std::vector<int>& played = audio.uiSounds;
};

TEST_F(AudioButtonTest, EveryClickPlaysTheButtonsSound) {
  GameObject* go = GameObject::Create("btn_Buy");
  auto* button = go->AddComponent<Button>();
  auto* sound = go->AddComponent<AudioButton>();
  sound->soundType = 1;
  button->Press();
  button->Press();
  EXPECT_EQ(played, (std::vector<int>{1, 1}));
}

TEST_F(AudioButtonTest, WithoutAButtonOrAfterItIsGoneNothingPlays) {
  GameObject::Create("Label")->AddComponent<AudioButton>();
  GameObject* go = GameObject::Create("btn_Close");
  auto* button = go->AddComponent<Button>();
  Destroy(go->AddComponent<AudioButton>());
  World::Get().Frame(1.0 / 60);
  button->Press();
  EXPECT_TRUE(played.empty());
}

TEST_F(AudioButtonTest, SilentUntilTheSoundManagerIsThere) {
  // Withdrawn before the component is added, so neither its setup nor the click finds the service.
  World::Get().Services().Withdraw<ILevelAudio>(&audio);
  GameObject* go = GameObject::Create("btn_Ok");
  auto* button = go->AddComponent<Button>();
  go->AddComponent<AudioButton>();
  button->Press();  // no crash
  EXPECT_TRUE(played.empty());
}

}  // namespace
