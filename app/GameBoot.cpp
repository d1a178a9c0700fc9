#include "app/GameBoot.h"

#include <cstdio>

#include "core/RootManager.h"
#include "core/SceneGame.h"
#include "data/DataManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "level/GameManager.h"

namespace {
void RegisterDemoScene() {
  World::Get().Scenes().RegisterScene(GameBoot::kDemoSceneIndex, "demo", [](const Scene&) {
    ContentLoader::LoadFile(ContentLoader::PathOf("scenes/demo.json"));
  });
}

// The desktop keys act exactly as presses of the on-screen controls they are bound to.
void BindControlKeys() {
  UISystem& ui = World::Get().System<UISystem>();
  ui.BindKey(SDLK_LEFT, "btn_Left");
  ui.BindKey(SDLK_a, "btn_Left");
  ui.BindKey(SDLK_RIGHT, "btn_Right");
  ui.BindKey(SDLK_d, "btn_Right");
  ui.BindKey(SDLK_SPACE, "btn_Jump");
  ui.BindKey(SDLK_w, "btn_Jump");
  ui.BindKey(SDLK_UP, "btn_Jump");
  ui.BindKey(SDLK_ESCAPE, "btn_pause");
}
}  // namespace

bool GameBoot::Start(const Settings& settings) {
  auto& scenes = World::Get().Scenes();
  // Input and the canvas overlay exist from the first frame, whatever the scene.
  World::Get().System<UISystem>();
  BindControlKeys();
  RootManager::ApplyOverrides(settings.testLevel, settings.deleteData, settings.testAds, settings.noLog,
                              settings.testMode);
  RegisterGameScenes();
  RegisterDemoScene();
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
    game->CurLevel = *settings.level;
    game->CurTheme = static_cast<Theme>(*settings.level / 30);
    scenes.LoadSceneNow(static_cast<int>(SceneGame::TypeScene::InGame));
    return true;
  }
  LoadBootScene();
  return true;
}

void GameBoot::FocusChanged(bool focused) {
  if (auto* data = FindObjectOfType<DataManager>()) data->OnApplicationFocus(focused);
}

// The player record is written when the program ends, windowed or headless.
void GameBoot::Quit() {
  if (auto* data = FindObjectOfType<DataManager>()) data->OnApplicationQuit();
}
