/*
 * Builds a theme's level list from the JSON files of one folder. Load sorts the files by name and
 * passes each to ReadMapFile, which checks the Map component on the root and fills a MapFile with
 * the parsed document. Files that fail, or that repeat a level index already taken, are reported
 * and skipped. Lookups then go by the index stored in the level, not by its place in the list.
 */
#include "data/LevelsTheme.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace {

// Reads the Map component of one level file; false (with the problem noted) when the file
// cannot serve as a level of this theme.
bool ReadMapFile(const std::filesystem::path& file, Theme catalogTheme, LevelsTheme::MapFile& out,
                 std::vector<std::string>& problems) {
  const std::string where = file.string();
  Json root;
  std::string error;
  if (!ContentLoader::ReadJsonFile(file, root, error)) {
    problems.push_back(error);
    return false;
  }
  if (!root.is_object()) {
    problems.push_back(where + ": /: expected an object, got " + JsonTypeName(root));
    return false;
  }
  auto components = root.find("components");
  if (components == root.end() || !components->is_array()) {
    problems.push_back(where + ": /components: the level's root object needs a Map component");
    return false;
  }
  for (size_t i = 0; i < components->size(); ++i) {
    const Json& c = (*components)[i];
    // The object test must come first, because value() throws on anything else. A component
    // without a "type" compares as null and is passed over.
    if (!c.is_object() || c.value("type", Json()) != "Map") continue;
    const std::string at = where + ": /components/" + std::to_string(i);
    auto level = c.find("levelMap");
    if (level == c.end()) {
      problems.push_back(at + ": missing field \"levelMap\"");
      return false;
    }
    // Compared as 64-bit, before narrowing to int32_t. The limit keeps global numbers apart: index
    // 30 of theme 0 would be 0 × 30 + 30 = 30, the same as index 0 of theme 1.
    if (!level->is_number_integer() || level->get<int64_t>() < 0 ||
        level->get<int64_t>() >= LevelsTheme::kLevelsPerTheme) {
      problems.push_back(at + "/levelMap: expected an integer from 0 to " +
                         std::to_string(LevelsTheme::kLevelsPerTheme - 1) + ", got " + level->dump());
      return false;
    }
    out.levelMap = level->get<int32_t>();
    // The folder decides the theme; a level may leave the field out, but one that states another
    // theme is refused below.
    out.theme = catalogTheme;
    if (auto theme = c.find("theme"); theme != c.end()) {
      FieldReader reader(where);
      reader.Push("components");
      reader.Push(i);
      reader.Push("theme");
      Theme read = catalogTheme;
      FieldTraits<Theme>::Read(*theme, read, reader);
      if (!reader.Errors().empty()) {
        problems.insert(problems.end(), reader.Errors().begin(), reader.Errors().end());
        return false;
      }
      if (read != catalogTheme) {
        problems.push_back(at + "/theme: the level says " + ThemeName(read) + " but lies in the folder of " +
                           ThemeName(catalogTheme));
        return false;
      }
    }
    out.file = file;
    if (auto boss = c.find("boss"); boss != c.end()) out.boss = boss->is_string() && !boss->get<std::string>().empty();
    // Moved last, since `components`, `c` and `level` all refer into `root`.
    out.document = std::make_shared<const Json>(std::move(root));
    return true;
  }
  problems.push_back(where + ": /components: the level's root object needs a Map component");
  return false;
}

}  // namespace

std::vector<std::string> LevelsTheme::Load(const std::filesystem::path& dir) {
  std::vector<std::string> problems;
  // Emptied before the folder test, so a missing folder does not leave the previous levels in
  // place.
  lstLevels.clear();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    Log::InfoF("Level catalog {}: no folder {}; the theme has no levels", name, dir.string());
    return problems;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) problems.push_back(dir.string() + ": cannot list the folder (" + ec.message() + ")");
  // Directory order is unspecified. Sorting fixes which of two files with the same index wins and
  // which level is the default one. The order is textual, so Level_10 comes before Level_2.
  std::sort(files.begin(), files.end());

  std::set<int32_t> seen;
  for (const auto& file : files) {
    MapFile map;
    if (!ReadMapFile(file, theme, map, problems)) continue;
    // Only a usable file reaches this point, so a rejected one does not claim its index.
    if (!seen.insert(map.levelMap).second) {
      problems.push_back(file.string() + ": /components: level " + std::to_string(map.levelMap) +
                         " is already given by another file of " + name);
      continue;
    }
    lstLevels.push_back(std::move(map));
  }
  return problems;
}

// With levels 0, 1 and 3, asking for 2 gives level 0 when `defaul` is set and nullptr otherwise.
// The pointer leads into the list, so Load or AddNewMap can invalidate it.
const LevelsTheme::MapFile* LevelsTheme::GetMapByIndex(int lvl, bool defaul) const {
  for (const MapFile& map : lstLevels)
    if (map.levelMap == lvl) return &map;
  if (defaul && !lstLevels.empty()) return &lstLevels.front();
  return nullptr;
}

// Appended without a duplicate check; an earlier map with the same index is still the one
// GetMapByIndex finds.
void LevelsTheme::AddNewMap(MapFile map) {
  lstLevels.push_back(std::move(map));
  Log::Info("Add new map");
}
