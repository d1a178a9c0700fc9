#pragma once
// Scenes are built by registered builder functions and loaded one at a time. A load
// requested during a frame completes at the end of the next frame ("in the background"):
// every object not marked to survive is destroyed, the builder makes the new scene, and
// the scene-loaded listeners are told.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

struct AsyncOperation {
  bool isDone = false;
  float progress = 0.f;
};

class SceneManager {
 public:
  using Builder = std::function<void(const Scene&)>;
  using LoadedCallback = std::function<void(const Scene&, LoadSceneMode)>;

  void RegisterScene(int buildIndex, std::string name, Builder builder);
  bool HasScene(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown

  // Starts loading; the switch happens at the end of the next frame. A second request
  // before that replaces the first.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Switches at once (boot and tests).
  void LoadSceneNow(int buildIndex);
  const Scene& GetActiveScene() const { return active; }
  bool IsLoading() const { return pending.has_value(); }

  int AddSceneLoaded(LoadedCallback callback);
  void RemoveSceneLoaded(int token);

  // Called by the World at the end of each frame.
  void CompletePendingLoad(uint64_t frame);
  void Clear();

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    Builder builder;
  };
  struct Pending {
    int buildIndex;
    uint64_t requestedFrame;
    std::shared_ptr<AsyncOperation> operation;
  };
  const Entry* FindEntry(int buildIndex) const;
  void Switch(int buildIndex);

  std::vector<Entry> entries;
  std::optional<Pending> pending;
  Scene active;
  int nextHandle = 1;
  int nextToken = 1;
  std::vector<std::pair<int, LoadedCallback>> loaded;
};
