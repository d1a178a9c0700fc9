#pragma once
// The home scene as the tests build it: the run-long managers of the level tests (data with
// the test catalog: 30 grass-field levels, 2 deep-forest ones), the ad controller stand-in,
// and the game's own home scene content (scenery, page registry, home page, level map
// template). The local clock is pinned.
#include <string>

#include "ads/AdsManager.h"
#include "core/UIManager.h"
#include "engine/core/DateTime.h"
#include "meta/HomeCS.h"
#include "tests/level/LevelTestSupport.h"

namespace metatest {

using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

inline const DateTime kNow = *DateTime::ParseIso("2026-12-23T10:00:00");

class HomeFixture : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LocalClock::Set(kNow);
    managers->AddComponent<AdsManager>();
    // The level flow starts (and picks its level) before a test sets the play state.
    Step();
  }
  void TearDown() override {
    LevelFixture::TearDown();
    LocalClock::UseSystemTime();
  }

  // Opens the home scene in `mode`, as the level flow leaves it after a run.
  HomeCS* OpenHome(TypeHome mode = TypeHome::Home) {
    flow->HomeType = mode;
    const LoadResult loaded = ContentLoader::LoadFile(ContentLoader::PathOf("scenes/home.json"));
    EXPECT_NE(loaded.root, nullptr);
    Step();
    UIManager* ui = UIManager::Instance();
    home = ui ? ui->Home<HomeCS>() : nullptr;
    EXPECT_NE(home, nullptr);
    return home;
  }

  // Whether the object at `path` under the home page shows.
  bool Shows(const std::string& path) const {
    Transform* t = home ? home->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t && t->gameObject()->activeInHierarchy();
  }

  HomeCS* home = nullptr;
};

}  // namespace metatest
