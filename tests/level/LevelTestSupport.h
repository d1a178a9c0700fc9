#pragma once
#include <unistd.h>

// The level scene as the tests build it: the run-long managers (data with a test catalog,
// the event bus, the level flow, a scene switcher without a mask so scene changes start at
// once, the notice), the level's camera and manager, the HUD and the pause page from their
// prefabs, and a clock stepped like the headless game does.
//
// The test catalog: content/catalog of the game plus the levels of tests/level/fixtures;
// grass-field levels 2..29 are copies of level 1 with their own index.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsBridge.h"
#include "ads/AdsManager.h"
#include "ads/HandleAnalytics.h"
#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "core/EventDispatcher.h"
#include "core/RootManager.h"
#include "core/SceneGame.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "data/Map.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/InGame.h"
#include "level/InGameManager.h"
#include "core/LevelAudio.h"
#include "level/PausePage.h"

namespace leveltest {

inline constexpr double kFrame = 1.0 / 60.0;

inline void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
}
inline void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
// Steps until `done` holds (checked after every frame); the seconds it took, or -1.
inline double SecondsUntil(const std::function<bool()>& done, double limit = 10.0) {
  const int frames = static_cast<int>(std::lround(limit / kFrame));
  for (int i = 1; i <= frames; ++i) {
    Step();
    if (done()) return i * kFrame;
  }
  return -1.0;
}

inline std::filesystem::path Fixtures() { return std::filesystem::path(RQ_SOURCE_DIR) / "tests/level/fixtures"; }

// A content folder for the data manager: the game's item catalog and the test levels.
inline std::filesystem::path TestContent() {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    // One folder per test process: the test runner starts several at once.
    const fs::path dir = fs::temp_directory_path() / ("rq_level_tests_content_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy(ContentLoader::Root() / "catalog", dir / "catalog", fs::copy_options::recursive);
    fs::copy(Fixtures() / "levels", dir / "levels", fs::copy_options::recursive);
    std::ifstream in(Fixtures() / "levels/GrassField/01.json");
    std::stringstream text;
    text << in.rdbuf();
    for (int i = 2; i < 30; ++i) {
      std::string level = text.str();
      const std::string from = "\"levelMap\": 1";
      const std::string to = "\"levelMap\": " + std::to_string(i);
      for (size_t at = level.find(from); at != std::string::npos; at = level.find(from, at + to.size()))
        level.replace(at, from.size(), to);
      char name[24];
      std::snprintf(name, sizeof name, "%02d.json", i);
      std::ofstream(dir / "levels/GrassField" / name) << level;
    }
    // Removed again when the test process ends.
    static const struct Cleanup {
      fs::path path;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(path, ec);
      }
    } cleanup{dir};
    return dir;
  }();
  return root;
}

// Every interstitial, shake and notice the level asked for is visible through these.
class LevelFixture : public testing::Test {
 protected:
  void SetUp() override {
    // The game's services and state (managers, analytics log, adverts asked for, tester
    // switches) belong to the world; what is left here is the engine's process-wide setup.
    World::Reset();
    PrefabLibrary::Clear();
    PlayerPrefs::DeleteAll();
    RunReport::Clear();
    RunReport::ResetFinished();
    Platform::ResetForTests();
    Platform::SetMode(Platform::Mode::Headless);
    Platform::SetSystemLanguageForTests("English");
    Localization::SetLanguage("ENGLISH");
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    Time::SetTimeScale(1.f);

    SceneManager& sm = World::Get().Scenes();
    for (int i = 0; i < 3; ++i)
      sm.RegisterScene(i, i == 0 ? "Loading" : i == 1 ? "Home" : "InGame", [this](const Scene& s) { built.push_back(s.buildIndex); });

    managers = GameObject::Create("Managers");
    DontDestroyOnLoad(managers);
    managers->AddComponent<EventDispatcher>();
    data = managers->AddComponent<DataManager>();
    const std::vector<std::string> problems = data->LoadCatalogs(TestContent());
    EXPECT_TRUE(problems.empty()) << problems.front();
    scenes = managers->AddComponent<SceneGame>();
    flow = managers->AddComponent<GameManager>();

    GameObject* notices = GameObject::Create("Notices", managers->transform());
    notices->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Notify", notices->transform());
    noticeText = label->AddComponent<Text>();
    notice = notices->AddComponent<TextNotify>();
    notice->txt_Notify = noticeText;
  }

  void TearDown() override {
    World::Reset();
    PrefabLibrary::Clear();
    PlayerPrefs::DeleteAll();
    RunReport::Clear();
    RunReport::ResetFinished();
    Canvas::SetScreenSizeOverride(std::nullopt);
    Platform::ResetForTests();
    Time::SetTimeScale(1.f);
  }

  // The level scene: camera, in-level manager, HUD and pause page on a canvas.
  void BuildLevelScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    cam = camera->AddComponent<CameraController>();
    cam->useRightBoundary = true;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hudObject = PrefabLibrary::Instantiate("hud", canvas->transform());
    ASSERT_NE(hudObject, nullptr);
    hud = hudObject->GetComponent<InGame>();
    GameObject* pauseObject = PrefabLibrary::Instantiate("pause", canvas->transform());
    ASSERT_NE(pauseObject, nullptr);
    pause = pauseObject->GetComponent<PausePage>();
    GameObject* level = GameObject::Create("InGameManager");
    levelScene = level->AddComponent<InGameManager>();
    levelScene->cam = cam;
    levelScene->uiInGame = hud;
    levelScene->pausePage = pause;
  }

  // The level scene with map `level` of the current theme loaded and settled.
  void StartLevel(int globalLevel = 0, Theme theme = Theme::GrassField) {
    BuildLevelScene();
    Step();
    flow->CurTheme = theme;
    flow->CurLevel = globalLevel;
    flow->LoadLevel(nullptr);
    Step();
    ASSERT_NE(flow->CurMap.Get(), nullptr);
    ball = flow->Ball();
    ASSERT_NE(ball, nullptr);
  }

  void SetHearts(int hearts, int freeHearts) {
    PlayerData& player = data->PlayerData();
    player.GetItemStackByID(ItemID::Heart).Amount = hearts;
    player.GetItemStackByID(ItemID::Free_Heart).Amount = freeHearts;
  }
  int Amount(ItemID id) { return data->PlayerData().GetItemStackByID(id).Amount; }

  // The scene the switcher was last asked for, while its load is pending.
  bool LoadRequested(SceneGame::TypeScene type) const {
    return World::Get().Scenes().IsLoading() && scenes->CurScene() == type;
  }

  GameObject* MapObject(const std::string& name) const {
    Map* map = flow->CurMap.Get();
    if (!map) return nullptr;
    for (Transform* child : map->transform()->Children())
      if (child->gameObject()->name == name) return child->gameObject();
    return nullptr;
  }

  // Teleports the ball (centre) to a world point and lets the physics see it.
  void PutBall(Vector2 at) {
    ball->Body()->SetPosition(at);
    ball->Body()->SetVelocity(Vector2::zero());
  }
  Vector2 BallAt() const { return ball->transform()->position().xy(); }

  GameObject* managers = nullptr;
  DataManager* data = nullptr;
  SceneGame* scenes = nullptr;
  GameManager* flow = nullptr;
  TextNotify* notice = nullptr;
  Text* noticeText = nullptr;
  std::vector<int> built;

  CameraController* cam = nullptr;
  GameObject* canvas = nullptr;
  InGame* hud = nullptr;
  PausePage* pause = nullptr;
  InGameManager* levelScene = nullptr;
  Ball* ball = nullptr;
};

// Counts the events of one record type while it exists.
template <class T>
class EventCounter {
 public:
  EventCounter() { EventDispatcher::AddListener(Callback()); }
  ~EventCounter() { EventDispatcher::RemoveListener(Callback()); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int count = 0;
  std::vector<T> records;

 private:
  EventCallback<T> Callback() {
    return EventCallback<T>(this, [this](const T& r) {
      ++count;
      records.push_back(r);
    });
  }
};

}  // namespace leveltest
