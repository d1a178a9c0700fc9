#pragma once
// Skeleton data by name (content/anim/<name>.json), read once and shared by every skeleton
// that shows it. A file that fails to load is reported once, with every problem found, and
// stays failed until Clear.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

class SkeletonDataCache {
 public:
  static std::shared_ptr<const SkeletonData> Get(std::string_view name);
  // Default: the content folder's anim/.
  static std::filesystem::path Folder();
  static void SetFolder(std::filesystem::path folder);
  static void Clear();
};
