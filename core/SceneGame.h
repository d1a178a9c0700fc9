#pragma once
// Switches between the game's three scenes behind the iris mask: the mask closes, the next
// scene loads in the background, and 0.1 s after it has loaded the mask opens again.
//
//   SceneGame::Instance()->LoadScene(SceneGame::TypeScene::InGame, true);
//
// Each scene is built from content (content/scenes/loading.json, home.json, ingame.json);
// the persistent managers (content/scenes/managers.json: the root configuration, the data
// manager, the scene switcher with its mask, ...) are made once, by the first scene built.
#include <cstdint>
#include <memory>

#include "core/MaskPage.h"
#include "core/Singleton.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenHandle.h"

class SceneGame : public Singleton<SceneGame> {
  RQ_COMPONENT(SceneGame)

 public:
  // The value is the scene's load index.
  enum class TypeScene : int32_t { Loading = 0, Home = 1, InGame = 2 };

  static constexpr float kOpenDelaySeconds = 0.1f;

  Ref<::MaskPage> maskPage;
  // The scene most recently requested (or, after a direct load, the scene loaded).
  TypeScene curScene = TypeScene::Loading;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("maskPage", &SceneGame::maskPage);
  }

  ::MaskPage* MaskPage() const { return maskPage.Get(); }
  TypeScene CurScene() const { return curScene; }

  // Closes the mask (onto its target when `hasTarget`); once it is closed, `curScene` :=
  // `type` and the scene starts loading. Without a mask the load starts at once.
  void LoadScene(TypeScene type, bool hasTarget);
  // Told by the engine every time a scene has loaded: opens the mask after a short delay.
  void OpenMask(const Scene& scene, LoadSceneMode mode);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int sceneLoadedToken = 0;
  TweenHandle openTween;
};

RQ_ENUM_NAMES(SceneGame::TypeScene, {"Loading", 0}, {"Home", 1}, {"InGame", 2})

// Registers the three scenes with the engine's scene list (the app calls it once at boot,
// tests after every world reset). Content paths are relative to the content folder.
void RegisterGameScenes();
// Builds the loading scene now (and with it the persistent managers): the game's start.
void LoadBootScene();
// The persistent managers, made from content/scenes/managers.json if they are not there
// yet. Every scene builder calls it, so a run that starts in any scene has them.
GameObject* EnsureGameManagers();
