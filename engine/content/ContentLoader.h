#pragma once
// Builds object trees from the game's JSON content (prefabs, levels, pages).
//
// An object:
//   { "name": "Elevator", "tag": "Ground", "layer": 8, "active": true,
//     "position": [x, y] | [x, y, z], "rotation": degrees about z | [x, y, z], "scale": s | [sx, sy(, sz)],
//     "components": [ { "type": "ClassName", ...fields } ],
//     "children": [ ...objects ],
//     "prefab": "coin" }            // start from content/prefabs/coin.json and override
// With "prefab", the other keys override the prefab: components of a type the prefab has
// get their listed fields changed, others are added; children whose name matches a child
// of the prefab override it, others are added. "comment" is allowed anywhere and ignored.
// References to objects of the same file are paths from the file's root ("Elevator/Top",
// "." for the root itself). Every problem is reported with the file, the JSON path and
// what was wrong; a bad part is skipped and the rest still loads.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentType.h"

struct LoadResult {
  GameObject* root = nullptr;
  std::vector<std::string> errors;
  bool ok() const { return root && errors.empty(); }
};

class ContentLoader {
 public:
  // Limits that keep a broken or hostile file from taking the game down: a bigger file, a
  // deeper nesting of JSON values or of objects is refused with an error.
  static constexpr size_t kMaxFileBytes = 64u << 20;  // a level of 400 000 objects is about 35 MiB
  static constexpr int kMaxJsonDepth = 256;
  static constexpr int kMaxObjectDepth = 64;

  // The content folder (default: the source tree's content/, or $RQ_CONTENT_DIR).
  // The content folder: RQ_CONTENT_DIR when set, else `content/` next to the program, else the
  // installed one (`../share/rollquest/content` from the program, then the install prefix's).
  // Empty when none of them holds content; RootProblem() then says where it looked.
  static std::filesystem::path Root();
  static const std::string& RootProblem();
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path PathOf(std::string_view relative) { return Root() / std::string(relative); }

  // Loads a file into the active scene (under `parent` if given). Errors are logged too.
  static LoadResult LoadFile(const std::filesystem::path& file, Transform* parent = nullptr, bool asTemplate = false);
  static LoadResult LoadText(std::string_view text, const std::string& fileName, Transform* parent = nullptr,
                             bool asTemplate = false);
  static LoadResult LoadJson(const Json& json, const std::string& fileName, Transform* parent = nullptr,
                             bool asTemplate = false);

  // Reads a JSON file; on failure `error` says where the text is broken (line and column).
  static bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error);
  static bool ParseJson(std::string_view text, const std::string& fileName, Json& out, std::string& error);
};

// Prefab templates, loaded once from content/prefabs/<name>.json and copied on demand.
class PrefabLibrary {
 public:
  // nullptr (and a logged error) when the prefab does not exist or failed to load.
  static GameObject* Get(std::string_view name);
  // The same, saying in `error` why there is none (not found, broken, contains itself).
  // The problems of a prefab file loaded by this call are added to `problems`.
  static GameObject* Get(std::string_view name, std::string& error, std::vector<std::string>* problems = nullptr);
  static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view name, Transform* parent, Vector3 worldPosition);
  static void Clear();
};

// A prefab named in content ("prefab": "coin" as a field value).
struct PrefabRef {
  std::string name;
  GameObject* Get() const { return name.empty() ? nullptr : PrefabLibrary::Get(name); }
  explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldTraits<PrefabRef> {
  static void Read(const Json& v, PrefabRef& out, FieldReader& r);
  static void Copy(PrefabRef& d, const PrefabRef& s, const CopyRemap&) { d = s; }
};

// Layer names content may use instead of numbers.
class Layers {
 public:
  static void Define(int index, std::string name);
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int index);
};
