#include "app/GameBoot.h"

#include <cstdio>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace {
void RegisterDemoScene() {
  World::Get().Scenes().RegisterScene(GameBoot::kDemoSceneIndex, "demo", [](const Scene&) {
    ContentLoader::LoadFile(ContentLoader::PathOf("scenes/demo.json"));
  });
}
}  // namespace

bool GameBoot::Start(const Settings& settings) {
  auto& scenes = World::Get().Scenes();
  // Input and the canvas overlay exist from the first frame, whatever the scene.
  World::Get().System<UISystem>();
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
  if (scenes.HasScene(0)) scenes.LoadSceneNow(0);
  return true;
}

void GameBoot::FocusChanged(bool focused) {}

void GameBoot::Quit() {}
