/*
 * Turns JSON text into a tree of game objects and keeps loaded prefabs as templates to copy from.
 * A load has two passes: TreeBuilder creates objects and fills their fields depth first while the
 * FieldReader queues references, then LoadJson resolves that queue by path once the tree stands. A
 * "prefab" key makes the builder call PrefabLibrary::Get, which loads the named file through the
 * same LoadFile, so loads nest. Problems are collected as text and the load goes on, so one
 * LoadResult can hold both a root and errors. The content root, the list of prefabs being loaded
 * and the layer names are statics shared by all loads, while the prefab cache belongs to the
 * World.
 */
#include "engine/content/ContentLoader.h"
#include "engine/content/JsonNesting.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {
// A folder counts as content when it has the scenes the game starts from.
bool HoldsContent(const std::filesystem::path& dir) {
  // With an error_code a folder that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec) && std::filesystem::is_directory(dir / "prefabs", ec);
}

// The result of the search: FindRoot leaves one of the two members empty, so a non-empty problem
// means no folder was found.
struct FoundRoot {
  std::filesystem::path root;
  std::string problem;
};

// Tries the environment variable, then the folders around the executable, then the one set at
// build time. The first that holds both scenes/ and prefabs/ wins.
FoundRoot FindRoot() {
  if (const char* env = std::getenv("RQ_CONTENT_DIR"); env && *env) {
    // Asked for by name: no quiet fallback to another folder.
    if (HoldsContent(env)) return {env, {}};
    return {{}, fmt::format("RQ_CONTENT_DIR={} has no content (no scenes/ and prefabs/ in it)", env)};
  }
  std::vector<std::filesystem::path> tried;
  const std::filesystem::path exe = Platform::ExecutableDir();
  if (!exe.empty()) {
    tried.push_back(exe / "content");
    // The ".." is collapsed in the text alone: /opt/game/bin becomes
    // /opt/game/share/rollquest/content.
    tried.push_back((exe / ".." / "share" / "rollquest" / "content").lexically_normal());
  }
#ifdef RQ_INSTALL_CONTENT_DIR
  tried.emplace_back(RQ_INSTALL_CONTENT_DIR);
#endif
  std::string looked;
  for (const std::filesystem::path& dir : tried) {
    if (HoldsContent(dir)) return {std::filesystem::weakly_canonical(dir), {}};
    looked += (looked.empty() ? "" : ", ") + dir.string();
  }
  return {{}, fmt::format("no content folder found (looked in: {}); set RQ_CONTENT_DIR to the game's content folder",
                          looked.empty() ? "nowhere: the program's folder is unknown" : looked)};
}

// The search runs once, at the first call, so later changes of the environment variable have no
// effect. It hands out a reference because SetRoot writes through it.
FoundRoot& Found() {
  static FoundRoot found = FindRoot();
  return found;
}

std::filesystem::path& RootSlot() { return Found().root; }

// Serves only the unknown-key check in Apply. A key newly handled there must be added here too, or
// it is applied and reported as unknown at once. "comment" is accepted and ignored.
const std::vector<std::string_view> kObjectKeys = {"name",     "tag",        "layer",    "active", "position",
                                                    "rotation", "scale",      "components", "children", "prefab",
                                                    "comment"};

// The name an object is created with; a "name" that is not a string is reported when the
// keys are applied.
std::string NameOf(const Json& j) {
  if (auto n = j.find("name"); n != j.end() && n->is_string()) return n->get<std::string>();
  return "GameObject";
}

// Builds one file's tree. Each step into a key or index pushes onto the reader's path and pops on
// the way out; a missed pop would put wrong paths into every later error and object origin.
class TreeBuilder {
 public:
  TreeBuilder(FieldReader& r, bool tmpl) : reader(r), asTemplate(tmpl), file(std::make_shared<const std::string>(r.File())) {}

  // Returns nullptr, with the error already reported, when the value is no object or sits too
  // deep. Only that branch is lost; siblings are still built.
  GameObject* Build(const Json& j, Transform* parent) {
    if (!j.is_object()) {
      reader.Error("expected an object, got " + JsonTypeName(j));
      return nullptr;
    }
    // depth is the number of objects already open around this one, 0 for the root, so exactly
    // kMaxObjectDepth levels can be built.
    if (depth >= ContentLoader::kMaxObjectDepth) {
      reader.Error("objects nested deeper than " + std::to_string(ContentLoader::kMaxObjectDepth) +
                   " levels; the rest of this branch is left out");
      return nullptr;
    }
    ++depth;
    GameObject* go = BuildObject(j, parent);
    --depth;
    return go;
  }

 private:
  // Starts from a copy of the prefab or from a new object, then Apply writes the file's own keys
  // over it. The keys beside "prefab" therefore act as overrides.
  GameObject* BuildObject(const Json& j, Transform* parent) {
    GameObject* go = nullptr;
    if (auto it = j.find("prefab"); it != j.end()) {
      reader.Push("prefab");
      if (!it->is_string()) {
        reader.Error("expected a prefab name, got " + JsonTypeName(*it));
      } else {
        std::string why;
        std::vector<std::string> problems;
        // May load another file with its own FieldReader. Its problems come back with file and
        // path already in them, hence AddReported rather than Error, which is for places in this
        // file.
        GameObject* tmpl = PrefabLibrary::Get(it->get<std::string>(), why, &problems);
        for (std::string& p : problems) reader.AddReported(std::move(p));
        if (tmpl) {
          World& w = World::Get();
          go = w.Copy(tmpl, parent, SceneFor(parent));
        } else {
          reader.Error(why);
        }
      }
      reader.Pop();
    }
    // Also reached when the prefab failed: a plain object takes its place so that the remaining
    // keys and children are still read and their errors found.
    if (!go) go = Create(NameOf(j), parent);
    // Must follow the Pop above, so that the path is the object's own and not that of its "prefab"
    // key.
    go->SetOrigin(file, reader.CurrentPath());
    Apply(j, go);
    return go;
  }

  // A child always goes to its parent's scene; asTemplate matters only for an object without a
  // parent.
  int SceneFor(Transform* parent) const {
    if (parent) return parent->gameObject()->scene();
    return asTemplate ? kTemplateScene : World::Get().ActiveSceneHandle();
  }
  GameObject* Create(std::string name, Transform* parent) {
    World& w = World::Get();
    return w.CreateObject(std::move(name), parent, SceneFor(parent));
  }

  // Writes the keys of j onto go, whether new, copied or inherited from a prefab. Keys are applied
  // in the order of this code, not of the file, and an absent key leaves the current value alone.
  void Apply(const Json& j, GameObject* go) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
        reader.Push(key);
        reader.Error("unknown key \"" + key + "\" of an object");
        reader.Pop();
      }
    }
    Transform* t = go->transform();
    // Needed for prefab copies, which were not created through NameOf; for a new object it mainly
    // reports a name of the wrong type.
    Read(j, "name", [&](const Json& v) { FieldTraits<std::string>::Read(v, go->name, reader); });
    Read(j, "tag", [&](const Json& v) { FieldTraits<std::string>::Read(v, go->tag, reader); });
    Read(j, "layer", [&](const Json& v) {
      if (v.is_string()) {
        int layer = Layers::NameToLayer(v.get<std::string>());
        if (layer < 0) reader.Error("unknown layer \"" + v.get<std::string>() + "\"");
        else go->layer = layer;
      } else {
        // Starts from the current layer, so a value that cannot be read leaves a number that
        // passes the range check and changes nothing.
        int layer = go->layer;
        FieldTraits<int>::Read(v, layer, reader);
        if (layer < 0 || layer > 31) reader.Error("layer must be 0..31");
        else go->layer = layer;
      }
    });
    Read(j, "position", [&](const Json& v) {
      Vector3 p = t->localPosition();
      FieldTraits<Vector3>::Read(v, p, reader);
      t->SetLocalPosition(p);
    });
    Read(j, "rotation", [&](const Json& v) {
      Vector3 e = t->localEulerAngles();
      // A single number turns about z and sets x and y to zero: 90 gives (0, 0, 90).
      if (v.is_number()) {
        float z = 0.f;
        if (!ReadFloat(v, z, reader)) return;
        e = {0.f, 0.f, z};
      } else {
        FieldTraits<Vector3>::Read(v, e, reader);
      }
      t->SetLocalEulerAngles(e);
    });
    Read(j, "scale", [&](const Json& v) {
      Vector3 s = t->localScale();
      // One number scales x and y and sets z to 1, so 2 gives (2, 2, 1). Two numbers keep the
      // current z: [2, 3] over (1, 1, 5) gives (2, 3, 5).
      if (v.is_number()) {
        float k = 0.f;
        if (!ReadFloat(v, k, reader)) return;
        s = {k, k, 1.f};
      } else if (v.is_array() && v.size() == 2) {
        Vector2 s2{s.x, s.y};
        FieldTraits<Vector2>::Read(v, s2, reader);
        s = {s2.x, s2.y, s.z};
      } else {
        FieldTraits<Vector3>::Read(v, s, reader);
      }
      t->SetLocalScale(s);
    });
    Read(j, "components", [&](const Json& v) {
      if (!v.is_array()) {
        reader.Error("expected an array of components, got " + JsonTypeName(v));
        return;
      }
      for (size_t i = 0; i < v.size(); ++i) {
        reader.Push(i);
        ReadComponent(v[i], go);
        reader.Pop();
      }
    });
    Read(j, "children", [&](const Json& v) {
      if (!v.is_array()) {
        reader.Error("expected an array of objects, got " + JsonTypeName(v));
        return;
      }
      // A child named like one the prefab already has overrides it. Only the children that
      // were there before this list count: two entries of the list with one name are an error,
      // not one object.
      std::unordered_map<std::string, Transform*> inherited;
      for (Transform* k : t->Children()) inherited[k->gameObject()->name] = k;  // the last of a name wins
      // Index of the first entry with each name. The keys are views into the JSON strings, which
      // outlive this map.
      std::unordered_map<std::string_view, size_t> named;
      for (size_t i = 0; i < v.size(); ++i) {
        reader.Push(i);
        const Json& c = v[i];
        Transform* existing = nullptr;
        const Json* name = nullptr;
        if (c.is_object())
          if (auto n = c.find("name"); n != c.end() && n->is_string()) name = &*n;
        if (name) {
          // Must stay a reference into the JSON: a local copy would die at the end of the pass and
          // leave its view in the map dangling.
          const std::string& text = name->get_ref<const std::string&>();
          if (auto [at, fresh] = named.try_emplace(text, i); !fresh) {
            // For a duplicate at /children/2 of the entry at index 0 this gives "/children/0".
            const std::string sibling = "/" + ParentPath() + std::to_string(at->second);
            reader.Push("name");
            reader.Error("a sibling at " + sibling + " already has the name \"" + text + "\"; this object is left out");
            reader.Pop();
            // The second Pop removes the index, since continue skips the one at the end of the
            // loop.
            reader.Pop();
            continue;
          }
          // An entry with its own "prefab" is always built as a new child, even when an inherited
          // child has the same name.
          if (!c.contains("prefab"))
            if (auto it = inherited.find(std::string(text)); it != inherited.end()) existing = it->second;
        }
        if (existing) {
          // This way does not pass through Build, so it keeps the depth itself. Comparing with >
          // after the increment gives the same limit as >= before it.
          ++depth;
          if (depth > ContentLoader::kMaxObjectDepth) reader.Error("objects nested too deep");
          else Apply(c, existing->gameObject());
          --depth;
        } else {
          Build(c, t);
        }
        reader.Pop();
      }
    });
    // "active" last so a hidden object's children are all in place before it is hidden.
    Read(j, "active", [&](const Json& v) {
      bool active = go->activeSelf();
      FieldTraits<bool>::Read(v, active, reader);
      go->SetActive(active);
    });
  }

  // Calls f with the value of key, or not at all when the key is absent. The callbacks may return
  // early because the Pop happens here and not in them.
  template <class F>
  void Read(const Json& j, const char* key, F&& f) {
    auto it = j.find(key);
    if (it == j.end()) return;
    reader.Push(key);
    f(*it);
    reader.Pop();
  }

  // Writes onto the first component of the same type if the object has one, which is how a file
  // overrides a prefab's component. A second entry of one type in the same list thus continues on
  // the same component.
  void ReadComponent(const Json& c, GameObject* go) {
    if (!c.is_object()) {
      reader.Error("expected a component object, got " + JsonTypeName(c));
      return;
    }
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) {
      reader.Error("a component needs a \"type\" naming its class");
      return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      reader.Push("type");
      reader.Error("unknown component type \"" + typeName + "\"");
      reader.Pop();
      return;
    }
    Component* target = nullptr;
    for (const auto& existing : go->Components())
      if (existing->Type() == type) {
        target = existing.get();
        break;
      }
    // create() has applied the defaults before the fields are read. A component that was already
    // there gets no defaults and keeps its values for the fields the entry leaves out.
    if (!target) target = go->AttachComponent(type->create());
    if (auto en = c.find("enabled"); en != c.end()) {
      reader.Push("enabled");
      bool on = target->enabled();
      FieldTraits<bool>::Read(*en, on, reader);
      target->SetEnabled(on);
      reader.Pop();
    }
    // Fields work on a void*, which cannot be adjusted between base and derived class, so Declared
    // does that cast first. The listed keys are the loader's own and must not be reported as
    // unknown fields.
    ReadFieldList(type->fields, type->Declared(target), c, reader, typeName, {"type", "enabled", "comment"});
  }

  // "children/" as it stands in the path of the list being read, without the leading slash.
  std::string ParentPath() const {
    // Example: "/children/2/children/3" is cut after its last slash and loses the first one,
    // giving "children/2/children/".
    std::string p = reader.CurrentPath();
    // CurrentPath ends in "/<index>" of the entry being read: drop it.
    p.erase(p.rfind('/') + 1);
    return p.empty() ? p : p.substr(1);
  }

  FieldReader& reader;
  bool asTemplate;
  std::shared_ptr<const std::string> file;
  // Objects open in this builder only; a prefab loaded on the way has its own builder and counts
  // from 0.
  int depth = 0;
};

int ByteToLineCol(std::string_view text, size_t byte, int& col) {
  int line = 1;
  col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return line;
}
}  // namespace

std::filesystem::path ContentLoader::Root() { return RootSlot(); }
const std::string& ContentLoader::RootProblem() { return Found().problem; }
// Takes the folder unchecked. Prefabs already cached are still served from the cache until
// PrefabLibrary::Clear.
void ContentLoader::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

// Checks both limits before parsing, so no tree is built from text that exceeds them. On failure
// out is left as it was and error holds one line beginning with the file name.
bool ContentLoader::ParseJson(std::string_view text, const std::string& fileName, Json& out, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = fileName + ": /: " + std::to_string(text.size()) + " bytes; a content file may hold at most " +
            std::to_string(kMaxFileBytes) + " bytes";
    return false;
  }
  if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    error = fileName + ": /: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    // The arguments before the last mean no callback and errors as exceptions, which the handlers
    // below rely on.
    out = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    return true;
  } catch (const Json::parse_error& e) {
    int col = 0;
    // The library counts the bytes it has read, so the offending one is at e.byte - 1; a count of
    // 0 is kept from wrapping around.
    int line = ByteToLineCol(text, e.byte > 0 ? e.byte - 1 : 0, col);
    std::string what = e.what();
    // Drops the library's bracketed exception id in front of the readable text.
    if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
    error = fileName + ": line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
    return false;
  } catch (const Json::exception& e) {
    // Numbers beyond what a double holds ("1e999") and the like.
    error = fileName + ": " + e.what();
    return false;
  }
}

bool ContentLoader::ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
  // Binary mode avoids newline translation, so the offsets in parse errors match the bytes of the
  // file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return false;
  }
  // The size is checked before reading, so a huge file costs no memory.
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  // When the size cannot be determined this check is passed over and ParseJson applies the same
  // limit to the text read.
  if (!ec && bytes > kMaxFileBytes) {
    error = file.string() + ": /: " + std::to_string(bytes) + " bytes; a content file may hold at most " +
            std::to_string(kMaxFileBytes) + " bytes";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseJson(ss.str(), file.string(), out, error);
}

// Logs only failures to read or parse; LoadJson logs what it finds itself, so neither kind is
// logged twice here.
LoadResult ContentLoader::LoadFile(const std::filesystem::path& file, Transform* parent, bool asTemplate) {
  Json j;
  std::string error;
  if (!ReadJsonFile(file, j, error)) {
    Log::Error(error);
    return {nullptr, {error}};
  }
  return LoadJson(j, file.string(), parent, asTemplate);
}

// The same as LoadFile for text already in memory; fileName is not opened and serves error
// messages and object origins.
LoadResult ContentLoader::LoadText(std::string_view text, const std::string& fileName, Transform* parent,
                                   bool asTemplate) {
  Json j;
  std::string error;
  if (!ParseJson(text, fileName, j, error)) {
    Log::Error(error);
    return {nullptr, {error}};
  }
  return LoadJson(j, fileName, parent, asTemplate);
}

namespace {
// Every object of a tree under its path from the root ("A/B"); the first of a name wins, as
// with Transform::Find. Iterative: the depth of a tree is not the stack's business.
void IndexPaths(Transform* root, std::unordered_map<std::string, GameObject*>& index) {
  // Each item is a transform with the path of its parent. The prefix starts empty, so the root's
  // own name is not part of any path.
  std::vector<std::pair<Transform*, std::string>> work;
  for (Transform* c : root->Children()) work.emplace_back(c, std::string());
  // Children are pushed in reverse so that earlier siblings are indexed first.
  std::reverse(work.begin(), work.end());
  while (!work.empty()) {
    // The pair is moved into a local before pop_back, which destroys the element it came from.
    auto [t, prefix] = std::move(work.back());
    work.pop_back();
    GameObject* go = t->gameObject();
    // Skips the whole subtree too, because the children have not been pushed yet.
    if (!go || go->IsDestroyRequested()) continue;
    std::string path = prefix.empty() ? go->name : prefix + "/" + go->name;
    const auto& kids = t->Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) work.emplace_back(*it, path);
    // Comes last because it moves path away, which the children above still had to copy. With two
    // siblings A, the first holding X and the second Y, the index gets A (the first), A/X and A/Y.
    index.try_emplace(std::move(path), go);
  }
}
}  // namespace

// Builds the tree, resolves its references and gives back the root with all errors. The root is
// null when Build refused the value or threw; an exception during resolving still returns it.
LoadResult ContentLoader::LoadJson(const Json& json, const std::string& fileName, Transform* parent, bool asTemplate) {
  World& w = World::Get();
  FieldReader reader(fileName);
  // Stays held until the references are set. A prefab met during the build runs LoadJson again
  // inside this hold, so holds nest and each needs its release.
  w.HoldLifecycle();
  TreeBuilder builder(reader, asTemplate);
  GameObject* root = nullptr;
  try {
    root = builder.Build(json, parent);
    if (root) {
      Ref<GameObject> rootRef = root;
      // Paths are looked up in an index of the whole tree, made at the first reference.
      std::unordered_map<std::string, GameObject*> index;
      bool indexed = false;
      reader.ResolveDeferred([&](std::string_view path) -> GameObject* {
        GameObject* r = rootRef.Get();
        if (!r) return nullptr;
        // "." and "/" name the root itself. A leading slash is otherwise dropped, so
        // "/Elevator/Top" and "Elevator/Top" find the same object.
        if (path == "." || path == "/") return r;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        if (!indexed) {
          IndexPaths(r->transform(), index);
          indexed = true;
        }
        if (auto it = index.find(std::string(path)); it != index.end()) return it->second;
        // Paths with "." or empty parts are rare: the slow way.
        Transform* t = r->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
      });
    }
  } catch (const std::exception& e) {
    // Nothing of the file may take the game down; what was built so far stays.
    reader.Error(std::string("cannot be loaded: ") + e.what());
  }
  // Outside the try block, so that a caught exception cannot leave the hold in place.
  w.ReleaseLifecycle();
  LoadResult result{root, reader.Errors()};
  for (const auto& e : result.errors) Log::Error(e);
  return result;
}

// ---- prefabs ----------------------------------------------------------------------------

namespace {
// The templates are objects of the world, so the list of them is the world's too: a reset world
// loads its prefabs afresh.
struct PrefabTemplates {
  // std::less<> lets Get search with a string_view without making a string. An entry whose Ref has
  // become null counts as missing and is loaded again.
  std::map<std::string, Ref<GameObject>, std::less<>> cache;
};
std::map<std::string, Ref<GameObject>, std::less<>>& PrefabCache() {
  return World::Get().Services().State<PrefabTemplates>().cache;
}

// Prefabs being loaded right now, outermost first: a prefab that (through others) names
// itself would otherwise load forever.
std::vector<std::string>& PrefabsLoading() {
  static std::vector<std::string> loading;
  return loading;
}

// The name becomes a path below prefabs/, so slashes for subfolders are allowed but a leading
// slash or ".." anywhere is not: "enemies/Bat 2" passes, "../Bat" and "a..b" do not.
bool ValidPrefabName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == '/' || c == ' ';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

// For callers without an error text of their own: logs the reason that the other overload hands
// back.
GameObject* PrefabLibrary::Get(std::string_view name) {
  std::string error;
  GameObject* g = Get(name, error);
  if (!g && !error.empty()) Log::Error(error);
  return g;
}

// Returns the cached template or loads it from prefabs/<name>.json. When it returns nullptr, error
// says why; problems, if given, receives the file's errors only on the call that loads it.
GameObject* PrefabLibrary::Get(std::string_view name, std::string& error, std::vector<std::string>* problems) {
  auto& cache = PrefabCache();
  if (auto it = cache.find(name); it != cache.end())
    if (GameObject* g = it->second.Get()) return g;
  if (!ValidPrefabName(name)) {
    error = fmt::format("prefab name \"{}\" is not valid", name);
    return nullptr;
  }
  auto& loading = PrefabsLoading();
  // If A uses B and B uses A, the list holds A and B when A is asked for again, and the message
  // shows "A -> B -> A".
  if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
    std::string chain;
    for (const std::string& n : loading) chain += n + " -> ";
    error = fmt::format("prefab \"{}\" contains itself ({}{})", name, chain, name);
    return nullptr;
  }
  const auto file = ContentLoader::Root() / "prefabs" / (std::string(name) + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = fmt::format("no prefab named \"{}\" ({})", name, file.string());
    return nullptr;
  }
  // The name is listed only while its file loads and enters the cache only afterwards, so a prefab
  // that uses itself cannot get a half-built template and ends in the check above.
  loading.emplace_back(name);
  LoadResult r = ContentLoader::LoadFile(file, nullptr, /*asTemplate=*/true);
  loading.pop_back();
  // The prefab's own problems go to whoever loads it first, so a level that uses a broken
  // prefab does not load clean.
  if (problems) problems->insert(problems->end(), r.errors.begin(), r.errors.end());
  // Only a missing root is a failure; a template with errors is still cached and used.
  if (!r.root) {
    error = fmt::format("prefab \"{}\" could not be loaded", name);
    return nullptr;
  }
  // Failures are not cached, so the next request for that name tries the file again.
  cache[std::string(name)] = r.root;
  return r.root;
}

// Returns nullptr when the prefab is not available, which Get has then logged. The leading :: is
// needed because this member's name hides the free function.
GameObject* PrefabLibrary::Instantiate(std::string_view name, Transform* parent) {
  GameObject* t = Get(name);
  return t ? ::Instantiate(t, parent) : nullptr;
}

GameObject* PrefabLibrary::Instantiate(std::string_view name, Transform* parent, Vector3 worldPosition) {
  GameObject* t = Get(name);
  return t ? ::Instantiate(t, parent, worldPosition) : nullptr;
}

// Forgets the templates, so the next Get of each name reads its file again.
void PrefabLibrary::Clear() { PrefabCache().clear(); }

// Checks the name and that the file exists but does not load it, so a prefab may name itself in
// such a field without meeting the cycle check. Null and "" clear the reference; a refused value
// leaves it as it was.
void FieldTraits<PrefabRef>::Read(const Json& v, PrefabRef& out, FieldReader& r) {
  if (v.is_null()) {
    out.name.clear();
    return;
  }
  if (!v.is_string()) {
    r.Error("expected a prefab name, got " + JsonTypeName(v));
    return;
  }
  const std::string name = v.get<std::string>();
  if (name.empty()) {
    out.name.clear();
    return;
  }
  std::error_code ec;
  if (!ValidPrefabName(name)) r.Error("prefab name \"" + name + "\" is not valid");
  else if (!std::filesystem::is_regular_file(ContentLoader::Root() / "prefabs" / (name + ".json"), ec))
    r.Error("no prefab named \"" + name + "\"");
  else out.name = name;
}

// ---- layers -----------------------------------------------------------------------------

namespace {
// One name per layer index, 0 to 31. An empty string marks a layer without a name, as at 3 and
// from 6 on until Define fills it.
std::string* LayerNames() {
  static std::string names[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}
}  // namespace

// An index outside 0..31 is ignored. Existing names can be replaced, and an empty name removes
// one.
void Layers::Define(int index, std::string name) {
  if (index >= 0 && index < 32) LayerNames()[index] = std::move(name);
}

// The lowest index wins when two layers share a name. Unnamed layers are skipped, so "" gives -1
// rather than 3.
int Layers::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!LayerNames()[i].empty() && LayerNames()[i] == name) return i;
  return -1;
}

// An index out of range and a layer without a name both give an empty string.
std::string Layers::LayerToName(int index) { return index >= 0 && index < 32 ? LayerNames()[index] : std::string(); }
