#pragma once
#include <string>

// Scene handles of objects that belong to no loaded scene.
inline constexpr int kPersistentScene = -1;  // survives scene loads
inline constexpr int kTemplateScene = -2;  // prefab templates: never updated, drawn or found

struct Scene {
  int handle = 0;  // unique per load
  int buildIndex = -1;
  std::string name;
  bool IsValid() const { return buildIndex >= 0; }
};

enum class LoadSceneMode { Single };
