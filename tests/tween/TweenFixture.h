/*
 * Gives tween tests a world that is reset around each case and helpers that advance it in whole
 * frames of fixed length, independent of the wall clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

// A fresh world per case, stepped at 60 frames a second.
class TweenFixture : public testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }

  static constexpr double kFrame = 1.0 / 60.0;
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
  }
  // Rounds to the nearest frame, since truncating could lose one to floating point error; 0.25 s
  // is 15 frames.
  static void RunSeconds(double seconds) { Run(static_cast<int>(std::lround(seconds * 60.0))); }
  static Transform* NewObject(const char* name = "Thing", Vector3 position = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->transform();
  }
};
