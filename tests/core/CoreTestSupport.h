#pragma once
// Helpers shared by the tests of the core framework: a fresh world per case, stepping the
// clock, and a mask built the way the managers' content builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "core/MaskPage.h"
#include "core/RootManager.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace coretest {

inline constexpr double kFrame = 1.0 / 60.0;
// The screen the canvases see in these tests (1080 pixels high: one canvas unit per pixel).
inline constexpr Vector2 kScreen{1920.f, 1080.f};

inline void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
}
inline void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
// Steps until `done` holds, at most `limit` seconds; returns the seconds it took (or -1).
inline double SecondsUntil(const std::function<bool()>& done, double limit = 30.0) {
  const int frames = static_cast<int>(limit / kFrame);
  for (int i = 1; i <= frames; ++i) {
    Step();
    if (done()) return i * kFrame;
  }
  return -1.0;
}

class CoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    RootManager::ClearOverrides();
    Canvas::SetScreenSizeOverride(kScreen);
    Time::SetTimeScale(1.f);
  }
  void TearDown() override {
    World::Reset();
    Canvas::SetScreenSizeOverride(std::nullopt);
    RootManager::ClearOverrides();
    Log::SetEnabled(true);
  }
};

inline RectTransform* AddRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                              Vector2 pivot = {0.5f, 0.5f}) {
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = sizeDelta;
  rt->pivot = pivot;
  return rt;
}

// Canvas / Mask { RayCast, Cover (hidden), Iris }, like the managers' content.
inline MaskPage* BuildMask(float timeChange = 1.f) {
  GameObject* canvas = GameObject::Create("MaskCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 1000;
  GameObject* mask = GameObject::Create("Mask", canvas->transform());
  AddRect(mask, {0, 0}, {1, 1}, {0, 0});
  GameObject* ray = GameObject::Create("RayCast", mask->transform());
  AddRect(ray, {0, 0}, {1, 1}, {0, 0});
  ray->AddComponent<Image>()->color = Color::clear();
  GameObject* cover = GameObject::Create("Cover", mask->transform());
  AddRect(cover, {0, 0}, {1, 1}, {0, 0});
  cover->AddComponent<Image>()->color = Color::black();
  cover->SetActive(false);
  GameObject* iris = GameObject::Create("Iris", mask->transform());
  RectTransform* irisRect = AddRect(iris, {0, 1}, {0, 1}, {4500, 4500});

  auto* page = mask->AddComponent<MaskPage>();
  page->timeChange = timeChange;
  page->imageRayCast = ray;
  page->imageDefaul = cover;
  page->imageActive = irisRect;
  return page;
}

// A fresh folder of its own for one test (several test runs may share the machine).
inline std::filesystem::path NewTempFolder(const std::string& stem) {
  std::random_device rd;
  const auto folder = std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(folder);
  return folder;
}
inline void RemoveFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// A skeleton "test_ball" with the skins 0 and 3 and three animations: Idle (1 s), Run
// (0.5 s) and Hit (0.8 s); the skeleton cache reads it from a folder of its own.
// Returns the folder, for ForgetTestSkeleton.
inline std::filesystem::path UseTestSkeleton() {
  const auto folder = NewTempFolder("rq_core_tests_anim");
  std::ofstream(folder / "test_ball.json") << R"({
    "parts": { "body": { "art": "ball_face", "size": [1, 1] } },
    "bones": [ { "name": "root" } ],
    "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
    "skins": { "default": {}, "0": {}, "3": {} },
    "animations": {
      "Idle": { "duration": 1.0, "bones": { "root": { "translate": [ { "time": 0, "value": [0, 0] } ] } } },
      "Run":  { "duration": 0.5, "bones": { "root": { "translate": [ { "time": 0, "value": [0, 0] } ] } } },
      "Hit":  { "duration": 0.8, "bones": { "root": { "translate": [ { "time": 0, "value": [0, 0] } ] } } }
    }
  })";
  SkeletonDataCache::SetFolder(folder);
  return folder;
}

inline void ForgetTestSkeleton(const std::filesystem::path& folder) {
  SkeletonDataCache::SetFolder(ContentLoader::Root() / "anim");
  RemoveFolder(folder);
}

}  // namespace coretest
