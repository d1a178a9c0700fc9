#pragma once
// The levels of one theme: one file per level in the theme's folder
// (content/levels/<theme name>/*.json), each an object tree whose root carries a Map
// component. The catalog checks what picking a level needs and keeps the parsed file, which
// the level scene builds from when the level is played: each file is parsed once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Theme.h"

class LevelsTheme {
 public:
  // One level of the catalog.
  struct MapFile {
    ::Theme theme = ::Theme::GrassField;
    int32_t levelMap = 0;
    std::filesystem::path file;
    // The level ends with a boss (its Map names one); the level map marks it.
    bool boss = false;
    // The file as parsed when the catalog was read (empty for maps added in code: then the
    // file is read when played).
    std::shared_ptr<const nlohmann::json> document;
  };

  // The game numbers levels theme × kLevelsPerTheme + index, whatever a catalog holds.
  static constexpr int32_t kLevelsPerTheme = 30;

  LevelsTheme() = default;
  LevelsTheme(std::string catalogName, ::Theme catalogTheme) : name(std::move(catalogName)), theme(catalogTheme) {}

  // Replaces the catalog with the folder's level files, in file-name order. A file that
  // cannot be used is reported (file, JSON path, what is wrong) and left out. A missing
  // folder is an empty catalog (a theme not built yet).
  std::vector<std::string> Load(const std::filesystem::path& dir);

  const std::string& Name() const { return name; }
  ::Theme Theme() const { return theme; }
  std::span<const MapFile> LstLevels() const { return lstLevels; }
  int AmountLevel() const { return static_cast<int>(lstLevels.size()); }

  // The first level whose own index is `lvl` (not the lvl-th file). Without one: the first
  // level of the catalog when `defaul` is set, else nothing.
  const MapFile* GetMapByIndex(int lvl, bool defaul) const;

  // Level authoring.
  void AddNewMap(MapFile map);

 private:
  std::string name;
  ::Theme theme = ::Theme::GrassField;
  std::vector<MapFile> lstLevels;
};
