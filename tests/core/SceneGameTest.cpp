/*
 * Checks the scene switcher together with the mask and the scene manager. A switch closes the
 * mask, loads the scene from the close callback, and opens the mask 0.1 s after the load. The
 * first fixture registers three empty scenes that only record their index, so the order and timing
 * can be seen without content. The second group runs the game's real scenes from boot through
 * loading and home into a level, and watches the log for errors.
 */
#include "core/SceneGame.h"

#include <gtest/gtest.h>

#include "core/Loading.h"
#include "core/RootManager.h"
#include "core/TextNotify.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "meta/HomeCS.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::SecondsUntil;
using coretest::Step;
using coretest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

// Three empty scenes stand in for the game's own.
class SceneGameTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    SceneManager& sm = World::Get().Scenes();
    // The builders create no objects; they only note that they ran and for which index. The
    // indices follow the order loading, home, level.
    for (int i = 0; i < 3; ++i) sm.RegisterScene(i, i == 0 ? "Loading" : i == 1 ? "Home" : "InGame", [this](const Scene& s) {
      ++builds;
      lastBuilt = s.buildIndex;
    });
    GameObject* managers = GameObject::Create("Managers");
    // The managers and the mask's root object must outlive scene loads, or the load below would
    // take them away together with the old scene.
    DontDestroyOnLoad(managers);
    scenes = managers->AddComponent<SceneGame>();
    mask = coretest::BuildMask();
    DontDestroyOnLoad(mask->transform()->root()->gameObject());
    scenes->maskPage = mask;
    // Home is loaded after the switcher exists, so the switcher follows the load and each test
    // starts with Home as its current scene.
    sm.LoadSceneNow(1);
    Step();
  }

  int builds = 0;
  // -1 means that no scene has been built yet.
  int lastBuilt = -1;
  SceneGame* scenes = nullptr;
  MaskPage* mask = nullptr;
};

TEST_F(SceneGameTest, ASceneSwitchClosesLoadsThenOpens) {
  scenes->LoadScene(TypeScene::InGame, true);
  EXPECT_EQ(scenes->CurScene(), TypeScene::Home) << "the scene changes only once the mask is closed";
  // The closing takes 2 s, so at 1.9 s no load may have begun and Home is still the last scene
  // built.
  StepSeconds(1.9);
  EXPECT_FALSE(World::Get().Scenes().IsLoading());
  EXPECT_EQ(lastBuilt, 1);

  ASSERT_GT(SecondsUntil([&] { return lastBuilt == 2; }, 1.0), 0.0);
  EXPECT_EQ(scenes->CurScene(), TypeScene::InGame);
  EXPECT_TRUE(mask->IsClosed()) << "the new scene starts behind the cover";
  StepSeconds(0.05);
  EXPECT_TRUE(mask->IsClosed()) << "the mask opens 0.1 s after the load";
  const double opened = SecondsUntil([&] { return !mask->IsClosed(); }, 1.0);
  EXPECT_GT(opened, 0.0);
  // Of the 0.1 s delay, 0.05 s has already been stepped, so roughly 0.05 s is left and the mask
  // must be open before another full 0.1 s has gone.
  EXPECT_LT(opened, 0.1);
  EXPECT_TRUE(mask->IsMoving());
}

TEST_F(SceneGameTest, LoadSceneOnAClosedMaskStartsTheLoadAtOnce) {
  mask->StartClose(nullptr, true);
  ASSERT_GT(SecondsUntil([&] { return mask->IsClosed(); }), 0.0);
  scenes->LoadScene(TypeScene::InGame, true);
  // A closed mask calls back inside StartClose, so the load is already requested when LoadScene
  // returns. The current scene changes with the request, before the new scene is built.
  EXPECT_TRUE(World::Get().Scenes().IsLoading());
  EXPECT_EQ(scenes->CurScene(), TypeScene::InGame);
  // The load itself is not immediate; the scene is built within the next two frames.
  Step(2);
  EXPECT_EQ(lastBuilt, 2);
}

TEST_F(SceneGameTest, WithoutAMaskTheSceneSwitchesAtOnce) {
  scenes->maskPage = nullptr;
  LogCapture log;
  scenes->LoadScene(TypeScene::InGame, true);
  EXPECT_TRUE(World::Get().Scenes().IsLoading());
  EXPECT_TRUE(log.Contains("no mask page", LogLevel::Warning));
}

TEST_F(SceneGameTest, ADirectLoadMakesItsSceneTheCurrentOne) {
  // This goes past LoadScene and the mask, so the switcher has to learn of the new scene from the
  // load itself.
  World::Get().Scenes().LoadSceneNow(2);
  EXPECT_EQ(scenes->CurScene(), TypeScene::InGame);
}

TEST_F(SceneGameTest, ADisabledSwitcherNoLongerOpensTheMask) {
  mask->StartClose(nullptr, true);
  ASSERT_GT(SecondsUntil([&] { return mask->IsClosed(); }), 0.0);
  scenes->SetEnabled(false);
  World::Get().Scenes().LoadSceneNow(2);
  // One second is ten times the usual opening delay, so an opening that was still scheduled would
  // have shown.
  StepSeconds(1.0);
  EXPECT_TRUE(mask->IsClosed());
}

// The game's own content: boot, loading, home, and the start button.
class GameScenesTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Saved preferences outlive a world, so they are cleared to give each of these tests the state
    // of a first run.
    PlayerPrefs::DeleteAll();
  }
};

TEST_F(GameScenesTest, BootBuildsTheManagersOnceAndReachesTheHomePage) {
  LogCapture log;
  RegisterGameScenes();
  LoadBootScene();
  ASSERT_NE(SceneGame::Instance(), nullptr);
  ASSERT_NE(RootManager::Instance(), nullptr);
  ASSERT_NE(FindObjectOfType<Loading>(), nullptr);
  // The boot scene has already made the managers, so this call must return those and not build a
  // second set.
  GameObject* managers = EnsureGameManagers();
  EXPECT_EQ(managers, SceneGame::Instance()->gameObject());

  const double toHome = SecondsUntil([] { return World::Get().Scenes().GetActiveScene().name == "Home"; }, 30.0);
  // The lower bound adds the loading page's first half second to the 2 s close; the steps of the
  // bar come on top of it.
  ASSERT_GT(toHome, 2.5) << "loading takes its steps, then the mask closes for 2 s";
  EXPECT_EQ(SceneGame::Instance()->CurScene(), TypeScene::Home);
  EXPECT_EQ(FindObjectsOfType<SceneGame>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<DataManager>().size(), 1u);
  EXPECT_EQ(EnsureGameManagers(), managers) << "the managers survived the switch";

  // 1.5 s covers the 0.1 s delay and the 1 s opening, so the home page is fully uncovered.
  StepSeconds(1.5);
  EXPECT_FALSE(SceneGame::Instance()->MaskPage()->IsClosed());
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->Home<HomeCS>(), nullptr);
  EXPECT_TRUE(ui->Home()->gameObject()->activeInHierarchy());
  ASSERT_NE(TextNotify::Instance(), nullptr);
  EXPECT_TRUE(AudioSystem::Get().IsMusicPlaying()) << "the home page starts its music";

  // The log is examined before the start button is pressed, so it covers the way from boot to home
  // and not the level.
  for (const auto& line : log.Lines()) {
    // The loading page reports its last step at error level by design.
    if (line.text.rfind("LOADING", 0) == 0) continue;
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }

  // The start button plays the current level: a heart is spent and the level scene opens.
  PlayerData& player = DataManager::Instance()->PlayerData();
  const int hearts = player.GetItemStackByID(ItemID::Heart).Amount;
  HomeCS* home = ui->Home<HomeCS>();
  ASSERT_TRUE(home->btn_StartGame);
  home->btn_StartGame->Press();
  // The heart is taken in the press itself, while the mask is only starting to close.
  EXPECT_EQ(player.GetItemStackByID(ItemID::Heart).Amount, hearts - 1);
  EXPECT_TRUE(SceneGame::Instance()->MaskPage()->IsMoving());
  EXPECT_GT(SecondsUntil([] { return World::Get().Scenes().GetActiveScene().name == "InGame"; }, 5.0), 0.0);
  EXPECT_EQ(SceneGame::Instance()->CurScene(), TypeScene::InGame);
}

TEST_F(GameScenesTest, EveryGameSceneBuildsFromItsContentWithoutErrors) {
  RegisterGameScenes();
  for (int scene : {0, 1, 2}) {
    // A new capture for each scene ties a logged error to the scene that caused it.
    LogCapture log;
    World::Get().Scenes().LoadSceneNow(scene);
    // One frame is run as well, so errors from the scene's first update are caught along with
    // those from building it.
    Step();
    for (const auto& line : log.Lines())
      EXPECT_NE(line.level, LogLevel::Error) << "scene " << scene << ": " << line.text;
  }
}

}  // namespace
