#include "ads/AdsManager.h"
#include "app/GameBoot.h"

#include <cmath>
#include <cstdio>

#include "core/RootManager.h"
#include "core/SceneGame.h"
#include "data/DataManager.h"
#include "data/Theme.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "data/Map.h"
#include "level/GameManager.h"
#include "level/InGameManager.h"
#include "ball/Ball.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// The built levels as ranges of global indices ("0 to 8, 20 to 23"): levels ship out of
// order, so the first gap is not the end.
std::string BuiltLevelsText(const DataManager& data) {
  constexpr int kLevelsPerTheme = 30;
  std::string text;
  int from = -1;
  const int end = kThemeCount * kLevelsPerTheme;
  for (int global = 0; global <= end; ++global) {
    const bool built = global < end &&
                       data.GetLvlDataByTheme(static_cast<Theme>(global / kLevelsPerTheme))
                           .GetMapByIndex(global % kLevelsPerTheme, false);
    if (built && from < 0) from = global;
    if (!built && from >= 0) {
      if (!text.empty()) text += ", ";
      text += from == global - 1 ? std::to_string(from) : std::to_string(from) + " to " + std::to_string(global - 1);
      from = -1;
    }
  }
  return text.empty() ? "none" : text;
}
void RegisterDemoScene() {
  World::Get().Scenes().RegisterScene(GameBoot::kDemoSceneIndex, "demo", [](const Scene&) {
    ContentLoader::LoadFile(ContentLoader::PathOf("scenes/demo.json"));
  });
}

// One showcase scene per theme look ("theme_GrassField" ... "theme_Factory"): its backdrop,
// ground, props and enemies, for looking at a theme without playing a level of it.
void RegisterThemeScenes() {
  for (int i = 0; i < kThemeCount; ++i) {
    const std::string theme = ThemeName(static_cast<Theme>(i));
    World::Get().Scenes().RegisterScene(GameBoot::kThemeSceneIndex + i, "theme_" + theme, [theme](const Scene&) {
      ContentLoader::LoadFile(ContentLoader::PathOf("scenes/themes/" + theme + ".json"));
    });
  }
}

// The desktop keys act exactly as presses of the on-screen controls they are bound to. The
// ball's keys are held controls: one already down when the level opens rolls the ball at once.
void BindControlKeys() {
  UISystem& ui = World::Get().System<UISystem>();
  ui.BindHeldKey(SDLK_LEFT, "btn_Left");
  ui.BindHeldKey(SDLK_a, "btn_Left");
  ui.BindHeldKey(SDLK_RIGHT, "btn_Right");
  ui.BindHeldKey(SDLK_d, "btn_Right");
  ui.BindHeldKey(SDLK_SPACE, "btn_Jump");
  ui.BindHeldKey(SDLK_w, "btn_Jump");
  ui.BindHeldKey(SDLK_UP, "btn_Jump");
  ui.BindKey(SDLK_ESCAPE, "btn_pause");
  // Desktop manners: Esc closes the top page (or pauses), Enter and Space press the page's
  // default button; Space jumps when no page offers one.
  ui.BindRoleKey(SDLK_ESCAPE, KeyRole::Back);
  ui.BindRoleKey(SDLK_RETURN, KeyRole::Default);
  ui.BindRoleKey(SDLK_KP_ENTER, KeyRole::Default);
  ui.BindRoleKey(SDLK_SPACE, KeyRole::Default);
}
const char* StatusName(Ball::BallStatus s) {
  switch (s) {
    case Ball::BallStatus::Active: return "Active";
    case Ball::BallStatus::Win: return "Win";
    case Ball::BallStatus::Block: return "Block";
    case Ball::BallStatus::Die: return "Die";
    case Ball::BallStatus::Protect: return "Protect";
  }
  return "?";
}

// Two decimals are plenty for a trace line.
double Cm(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// What the trace prints every half second: where the ball is and how the run stands.
nlohmann::ordered_json SampleRun() {
  nlohmann::ordered_json j;
  GameManager* game = FindObjectOfType<GameManager>();
  Ball* ball = game ? game->Ball() : nullptr;
  if (ball) {
    const Vector3 p = ball->transform()->position();
    j["ball"] = {Cm(p.x), Cm(p.y)};
    if (Rigidbody2D* body = ball->Body()) {
      const Vector2 v = body->velocity();
      j["vel"] = {Cm(v.x), Cm(v.y)};
    }
    j["status"] = StatusName(ball->status);
  }
  if (game) {
    j["lives"] = game->CurHeart;
    j["coins"] = game->CoinInGame;
  }
  // The record's own: the hearts a level start spends and the coins the shop takes.
  if (DataManager* data = DataManager::Instance()) {
    j["hearts"] = data->PlayerData().HeldAmount(ItemID::Heart);
    j["wallet"] = data->PlayerData().HeldAmount(ItemID::Coin);
  }
  return j;
}
}  // namespace

bool GameBoot::Start(const Settings& settings, int& exitCode) {
  exitCode = 1;
  auto& scenes = World::Get().Scenes();
  // Input and the canvas overlay exist from the first frame, whatever the scene.
  World::Get().System<UISystem>();
  BindControlKeys();
  RootManager::ApplyOverrides(settings.testLevel, settings.deleteData, settings.testAds, settings.noLog,
                              settings.testMode);
  RegisterGameScenes();
  RegisterDemoScene();
  RegisterThemeScenes();
  if (Trace::Enabled()) Trace::SetProbe(SampleRun);
  if (settings.scene) {
    const int index = scenes.BuildIndexOf(*settings.scene);
    if (index < 0) {
      std::fprintf(stderr, "rollquest: no scene named \"%s\"\n", settings.scene->c_str());
      return false;
    }
    scenes.LoadSceneNow(index);
    return true;
  }
  if (settings.level) {
    // Straight into a level: the managers first, then the level scene, which loads the map
    // of GameManager's current level as it starts.
    EnsureGameManagers();
    GameManager* game = GameManager::Instance();
    if (!game) {
      std::fprintf(stderr, "rollquest: the level flow could not be set up\n");
      return false;
    }
    const int global = *settings.level;
    const DataManager* data = DataManager::Instance();
    const auto theme = static_cast<Theme>(global / 30);
    if (!data || global / 30 >= kThemeCount || !data->GetLvlDataByTheme(theme).GetMapByIndex(global % 30, false)) {
      std::fprintf(stderr, "rollquest: --level %d: there is no such level; the levels built are %s\n", global,
                   data ? BuiltLevelsText(*data).c_str() : "none");
      exitCode = kNoSuchLevel;
      return false;
    }
    game->StartStraightIn(global);
    scenes.LoadSceneNow(static_cast<int>(SceneGame::TypeScene::InGame));
    return true;
  }
  LoadBootScene();
  return true;
}

void GameBoot::FocusChanged(bool focused) {
  if (auto* data = FindObjectOfType<DataManager>()) data->OnApplicationFocus(focused);
  if (auto* level = FindObjectOfType<InGameManager>()) level->OnApplicationFocus(focused);
  // Coming back to the game is the app-open advert's second chance.
  if (focused)
    if (auto* ads = AdsManager::Instance()) ads->OnReturnToGame();
}

void GameBoot::SaveRecord() {
  if (auto* data = FindObjectOfType<DataManager>()) data->Save();
}

// The player record is written when the program ends, windowed or headless.
void GameBoot::Quit() {
  if (auto* data = FindObjectOfType<DataManager>()) data->OnApplicationQuit();
}

bool GameBoot::InLevelScene() {
  return World::Get().Scenes().GetActiveScene().buildIndex == static_cast<int>(SceneGame::TypeScene::InGame);
}

uint64_t GameBoot::LevelMapId() {
  const GameManager* flow = GameManager::Instance();
  const Map* map = flow ? flow->CurMap.Get() : nullptr;
  return map ? map->GetInstanceID() : 0;
}
