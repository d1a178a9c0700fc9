/*
 * Keeps a table of scene builders and swaps the active scene by destroying the old one's objects
 * and running the new one's builder. LoadSceneAsync only records a request, which
 * CompletePendingLoad carries out at the end of a later frame, while LoadSceneNow drops that
 * request and switches at once. Both end in Switch, which expects the index to be registered, so
 * each checks it with FindEntry before a switch can be reached.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
  for (auto& e : entries)
    if (e.buildIndex == buildIndex) {
      e.name = std::move(name);
      e.builder = std::move(builder);
      return;
    }
  entries.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(int buildIndex) const { return FindEntry(buildIndex) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (const auto& e : entries)
    if (e.name == name) return e.buildIndex;
  return -1;
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
  for (const auto& e : entries)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!FindEntry(buildIndex)) {
    Log::ErrorF("Scene {} is not registered", buildIndex);
    op->isDone = true;
    return op;
  }
  if (pending) pending->operation->isDone = true;  // superseded
  pending = Pending{buildIndex, World::Get().Time().frameCount, op};
  op->progress = 0.1f;
  return op;
}

void SceneManager::LoadSceneNow(int buildIndex) {
  if (!FindEntry(buildIndex)) {
    Log::ErrorF("Scene {} is not registered", buildIndex);
    return;
  }
  pending.reset();
  Switch(buildIndex);
}

void SceneManager::CompletePendingLoad(uint64_t frame) {
  // A load asked for in frame 10 is left alone at the end of frame 10 and carried out at the end
  // of frame 11.
  if (!pending || pending->requestedFrame >= frame) return;
  // The request is taken out before the switch, so a load asked for by the builder or a listener
  // is kept as a new request.
  Pending p = std::move(*pending);
  pending.reset();
  Switch(p.buildIndex);
  p.operation->progress = 1.f;
  p.operation->isDone = true;
}

void SceneManager::Switch(int buildIndex) {
  const Entry* e = FindEntry(buildIndex);
  World& w = World::Get();
  w.DestroyScene(active.handle);
  // The handle is new even when the same scene loads again, so old and new objects never share
  // one.
  active = Scene{nextHandle++, e->buildIndex, e->name};
  if (e->builder) e->builder(active);
  auto listeners = loaded;  // a listener may add or remove listeners
  for (auto& [token, cb] : listeners) {
    // A listener removed by an earlier one in this round is not called; one added meanwhile is
    // first told of the next load.
    bool stillThere = false;
    for (auto& [t, c] : loaded) stillThere |= t == token;
    if (stillThere && cb) cb(active, LoadSceneMode::Single);
  }
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
  const int token = nextToken++;
  loaded.emplace_back(token, std::move(callback));
  return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
  for (auto it = loaded.begin(); it != loaded.end(); ++it)
    if (it->first == token) {
      loaded.erase(it);
      return;
    }
}

void SceneManager::Clear() {
  entries.clear();
  pending.reset();
  loaded.clear();
}
