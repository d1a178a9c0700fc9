/*
 * Loads skeleton data on first request and answers later requests for the same name from a map.
 * Failures are stored as null entries, so a broken file is neither read nor logged again.
 */
#include "engine/anim/SkeletonDataCache.h"

#include <map>
#include <optional>

#include <fmt/format.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace {
struct Cache {
  std::optional<std::filesystem::path> folder;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> entries;  // nullptr: failed
};
Cache& C() {
  static Cache cache;
  return cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(std::string_view name) {
  Cache& c = C();
  if (auto it = c.entries.find(name); it != c.entries.end()) return it->second;
  std::vector<std::string> errors;
  std::shared_ptr<const SkeletonData> data;
  if (name.empty()) errors.push_back("skeleton data: no name given");
  else data = SkeletonData::LoadFile(Folder() / fmt::format("{}.json", name), errors);
  for (const auto& e : errors) Log::Error(e);
  c.entries.emplace(std::string(name), data);
  return data;
}

std::filesystem::path SkeletonDataCache::Folder() {
  Cache& c = C();
  return c.folder ? *c.folder : ContentLoader::Root() / "anim";
}

// Entries are keyed by name alone, so data from the old folder must go or it would still be
// returned.
void SkeletonDataCache::SetFolder(std::filesystem::path folder) {
  C().folder = std::move(folder);
  Clear();
}

void SkeletonDataCache::Clear() { C().entries.clear(); }
