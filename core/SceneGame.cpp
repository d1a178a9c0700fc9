/*
 * Runs a scene switch in two halves: LoadScene closes the mask and gives it a callback that starts
 * the load, then the scene-loaded listener calls OpenMask, which reopens the mask after a delay.
 * Both halves share openTween, so a new request cancels an open still pending. The free functions
 * register one builder per scene, and each builder makes sure the persistent managers exist before
 * loading its own content. RegisterGameScenes has to run before LoadBootScene, which loads by
 * registered index.
 */
#include "core/SceneGame.h"

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(SceneGame)

void SceneGame::OnEnable() {
  // The listener holds a bare `this`, so the token must be kept: OnDisable uses it to remove the
  // listener before the object can go away.
  sceneLoadedToken =
      World::Get().Scenes().AddSceneLoaded([this](const Scene& scene, LoadSceneMode mode) { OpenMask(scene, mode); });
}

void SceneGame::OnDisable() {
  World::Get().Scenes().RemoveSceneLoaded(sceneLoadedToken);
  sceneLoadedToken = 0;
  openTween.Kill();
}

void SceneGame::LoadScene(TypeScene type, bool hasTarget) {
  // An open still waiting from the last load would uncover the old scene mid-switch.
  openTween.Kill();
  // The mask runs the callback later, when this object may be gone, so it goes through a Ref and
  // checks it.
  Ref<SceneGame> self(this);
  auto load = [self, type] {
    SceneGame* scenes = self.Get();
    if (!scenes) return;
    // Set only once the mask has closed; until then CurScene() still names the scene being left.
    scenes->curScene = type;
    World::Get().Scenes().LoadSceneAsync(static_cast<int>(type));
  };
  // The leading :: is needed because inside this class MaskPage names the accessor, not the type.
  if (::MaskPage* mask = maskPage.Get()) {
    mask->StartClose(load, hasTarget);
  } else {
    Log::Warning("SceneGame: no mask page; the scene is switched without a transition");
    load();
  }
}

void SceneGame::OpenMask(const Scene& scene, LoadSceneMode mode) {
  // A scene loaded directly (the boot scene, a tester's --scene) is the current one too.
  if (scene.buildIndex >= static_cast<int>(TypeScene::Loading) && scene.buildIndex <= static_cast<int>(TypeScene::InGame))
    curScene = static_cast<TypeScene>(scene.buildIndex);
  if (Trace::Enabled()) Trace::Text("scene", scene.name);
  // When two scenes load in quick succession, only one open stays pending, timed from the later
  // load.
  openTween.Kill();
  Ref<SceneGame> self(this);
  openTween = Tween::DelayedCall(
                  kOpenDelaySeconds,
                  [self] {
                    if (SceneGame* scenes = self.Get())
                      if (::MaskPage* mask = scenes->maskPage.Get()) mask->StartOpen(nullptr, true);
                  },
                  /*realTime=*/true)
                  .SetLink(this);
}

namespace {
// Allocated once and never deleted, so no destructor runs for it at program exit.
Ref<GameObject>& ManagersRoot() {
  static Ref<GameObject>* const root = new Ref<GameObject>();
  return *root;
}

void BuildFromContent(const char* relativePath) {
  EnsureGameManagers();
  const auto file = ContentLoader::PathOf(relativePath);
  LoadResult result = ContentLoader::LoadFile(file);
  // A failed build is only logged; the switch to the scene is not undone.
  if (!result.root) Log::ErrorF("Scene content {} could not be built", file.string());
}
}  // namespace

GameObject* EnsureGameManagers() {
  Ref<GameObject>& root = ManagersRoot();
  // Repeated calls return the same object. Once that object is destroyed the Ref reads as null and
  // the managers are built again; a failed build leaves the Ref unset, so the next call retries.
  if (GameObject* live = root.Get()) return live;
  const auto file = ContentLoader::PathOf("scenes/managers.json");
  LoadResult result = ContentLoader::LoadFile(file);
  if (!result.root) {
    Log::ErrorF("The game's managers could not be built from {}", file.string());
    return nullptr;
  }
  // The managers object marks itself to survive (GameDontDestroy, RootManager); this keeps
  // a hand-written file without them from losing the managers on the first scene switch.
  DontDestroyOnLoad(result.root);
  root = result.root;
  return result.root;
}

void RegisterGameScenes() {
  SceneManager& scenes = World::Get().Scenes();
  scenes.RegisterScene(static_cast<int>(SceneGame::TypeScene::Loading), "Loading",
                       [](const Scene&) { BuildFromContent("scenes/loading.json"); });
  scenes.RegisterScene(static_cast<int>(SceneGame::TypeScene::Home), "Home",
                       [](const Scene&) { BuildFromContent("scenes/home.json"); });
  scenes.RegisterScene(static_cast<int>(SceneGame::TypeScene::InGame), "InGame",
                       [](const Scene&) { BuildFromContent("scenes/ingame.json"); });
}

void LoadBootScene() { World::Get().Scenes().LoadSceneNow(static_cast<int>(SceneGame::TypeScene::Loading)); }
