/*
 * Checks a content folder by using it: prefabs and scenes are built as templates, levels are read
 * through their theme's catalog, built and run for one frame, and a level that raised no problem
 * is then played by running its replay headless through App. Run drives these passes in a fixed
 * order, because CheckLevels gathers the level names by which CheckReplayLevels finds replays that
 * belong to no level. Problems go through Add into one list without duplicates, which Run prints
 * at the end. The world is shared by the whole program, so it is reset between files.
 */
#include "app/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <system_error>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Replay.h"
#include "ball/Ball.h"
#include "ball/BoundCS.h"
#include "data/LevelsTheme.h"
#include "data/Map.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Platform.h"

namespace fs = std::filesystem;

namespace {

// The error lines the game logged while a part of the check ran (the loader's, and those of
// objects that start); warnings and info are not problems.
std::vector<std::string> TakeErrors(LogCapture& capture) {
  std::vector<std::string> errors;
  for (const LogCapture::Line& line : capture.Lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  // Emptied so that the next call returns just what was logged since this one.
  capture.Clear();
  return errors;
}

// "07" -> 7; anything but two digits -> -1.
int TwoDigitIndex(const std::string& stem) {
  // isdigit is undefined for negative values, which a plain char can hold for letters outside
  // ASCII; hence the casts.
  if (stem.size() != 2 || !std::isdigit(static_cast<unsigned char>(stem[0])) ||
      !std::isdigit(static_cast<unsigned char>(stem[1])))
    return -1;
  return (stem[0] - '0') * 10 + (stem[1] - '0');
}

// Index of the Map component in the root's component list, or -1.
int MapComponentIndex(const Json& root) {
  auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return -1;
  for (size_t i = 0; i < components->size(); ++i) {
    const Json& c = (*components)[i];
    // value() throws on anything but an object, so is_object comes first. The null default makes a
    // component without a type compare unequal.
    if (c.is_object() && c.value("type", Json()) == "Map") return static_cast<int>(i);
  }
  return -1;
}

// A missing folder gives an empty list, not an error. The result is sorted because directory order
// is unspecified, and the report should come out the same on each run.
std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  } else {
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Clears the prefab library along with the world, so that neither carries over from one checked
// file to the next.
void ResetWorld() {
  World::Reset();
  PrefabLibrary::Clear();
}

}  // namespace

ContentCheck::ContentCheck(fs::path contentRoot) : root(std::move(contentRoot)) {}

// With the root /g/content, /g/content/levels/a/07.json is shown as content/levels/a/07.json. A
// file outside the root, whose relative path begins with "..", keeps its full path.
std::string ContentCheck::Shown(const fs::path& file) const {
  std::error_code ec;
  const fs::path rel = fs::relative(file, root, ec);
  // The emptiness test must come before *rel.begin(), since an empty path has no first element to
  // read.
  return ec || rel.empty() || *rel.begin() == ".." ? file.string() : (fs::path("content") / rel).string();
}

void ContentCheck::Add(std::string problem) {
  // The loader names files by the path it was given; show them from the content folder.
  const std::string prefix = root.string() + "/";
  // Moves on by 8, the length of "content/", to search after the new text. Otherwise a root given
  // as just "content" would match its own replacement for ever.
  for (size_t at = problem.find(prefix); at != std::string::npos; at = problem.find(prefix, at + 8))
    problem.replace(at, prefix.size(), "content/");
  // A message that comes both from the loader's result and from the log is listed once, at its
  // first place.
  if (seen.insert(problem).second) problems.push_back(std::move(problem));
}

// count rises for each file tried, including those with problems.
void ContentCheck::CheckTemplates(const std::string& folder, int& count) {
  for (const fs::path& file : JsonFiles(root / folder, true)) {
    ResetWorld();
    // Made after the reset, so that anything logged while the previous file's objects go away is
    // not blamed on this one.
    LogCapture capture;
    LoadResult r = ContentLoader::LoadFile(file, nullptr, /*asTemplate=*/true);
    for (std::string& e : r.errors) Add(std::move(e));
    for (std::string& e : TakeErrors(capture)) Add(std::move(e));
    // Covers a load that fails without giving a reason, which would otherwise pass unnoticed.
    if (!r.root && r.errors.empty()) Add(Shown(file) + ": /: nothing could be built from the file");
    ++count;
  }
  ResetWorld();
}

void ContentCheck::CheckLevels() {
  for (int t = 0; t < kThemeCount; ++t) {
    const Theme theme = static_cast<Theme>(t);
    const fs::path dir = root / "levels" / ThemeName(theme);
    // The catalog's own reading of the folder: what the game does when it lists the theme.
    LevelsTheme catalog(ThemeName(theme), theme);
    for (std::string& p : catalog.Load(dir)) Add(std::move(p));
    for (const fs::path& file : JsonFiles(dir, false)) {
      // Stays null for a file the catalog did not list; CheckLevel still checks its name. The
      // pointer leads into catalog and is good only while that lives.
      const LevelsTheme::MapFile* entry = nullptr;
      for (const LevelsTheme::MapFile& m : catalog.LstLevels())
        if (m.file == file) entry = &m;
      CheckLevel(theme, file, entry);
    }
  }
}

// Works in stages, each resting on the one before: file name, document, built objects, Map, then
// ball, gate and fall-out zone. A stage without which the rest makes no sense returns early, after
// resetting the world if the level had been built.
void ContentCheck::CheckLevel(Theme theme, const fs::path& file, const LevelsTheme::MapFile* entry) {
  ++totals.levels;
  // Compared with the size at the end to tell whether this level added a problem.
  const size_t problemsBefore = problems.size();
  const std::string where = Shown(file);
  const std::string stem = file.stem().string();
  const int index = TwoDigitIndex(stem);
  if (index < 0 || index >= LevelsTheme::kLevelsPerTheme) {
    Add(fmt::format("{}: the file name must be the level's index in its theme, 00.json to {:02}.json", where,
                    LevelsTheme::kLevelsPerTheme - 1));
    return;
  }
  // Noted before the document is examined, so that the replay of a broken level is not also
  // reported as having no level.
  levelStems.insert(ThemeName(theme) + "_" + stem);
  // Global levels count through the themes back to back from 0: the first level of theme 1 has the
  // index kLevelsPerTheme.
  const int global = static_cast<int>(theme) * LevelsTheme::kLevelsPerTheme + index;

  if (!entry || !entry->document) return;  // the catalog said why
  const Json& document = *entry->document;
  const int mapAt = MapComponentIndex(document);
  const std::string mapPath = fmt::format("/components/{}", mapAt);
  // A wrong number does not stop the checks below, but as a problem it keeps the replay from being
  // run.
  if (entry->levelMap != index)
    Add(fmt::format("{}: {}/levelMap: the level says {} but its file is {}.json (level {} is global level {}, shown as {})",
                    where, mapPath, entry->levelMap, stem, index, global, global + 1));

  ResetWorld();
  LogCapture capture;
  LoadResult r = ContentLoader::LoadJson(document, file.string());
  for (std::string& e : r.errors) Add(std::move(e));
  if (!r.root) {
    // The log is read on this path too, as it may hold the only explanation for the missing root.
    for (std::string& e : TakeErrors(capture)) Add(std::move(e));
    ResetWorld();
    return;
  }
  // One frame lets the objects start and the colliders into the physics world.
  World::Get().Frame(1.0 / 60.0);
  for (std::string& e : TakeErrors(capture)) Add(std::move(e));

  Map* map = r.root->GetComponent<Map>();
  if (!map) {
    Add(where + ": /components: the level's root object has no Map");
    ResetWorld();
    return;
  }
  const Json& mapJson = document["components"][static_cast<size_t>(mapAt)];
  // Tells a field that is absent from one that is there but leads to no object, so the author
  // knows whether to add or correct it.
  auto missing = [&](const char* field, const char* what) {
    if (!mapJson.contains(field))
      Add(fmt::format("{}: {}: missing field \"{}\" ({})", where, mapPath, field, what));
    else
      Add(fmt::format("{}: {}/{}: names no {}", where, mapPath, field, what));
  };
  ::Ball* ball = map->Ball();
  if (!ball) missing("ball", "the ball: the path of the object made from the \"ball\" prefab");
  GameObject* gate = map->Gate();
  if (!gate) missing("gate", "exit gate: the path of the object made from the \"gate\" prefab");

  if (ball && gate) {
    const Vector2 from = ball->transform()->position().xy();
    const Vector2 to = gate->transform()->position().xy();
    // Asks for 2 units beyond the gate's position: for a gate at x 50, a boundary of 51.5 is
    // reported and 52 passes.
    if (map->RightBoundary() < to.x + 2.f)
      Add(fmt::format("{}: {}/rightBoundary: the camera stops at {} and never shows the whole gate at x {}", where,
                      mapPath, map->RightBoundary(), to.x));
    // The zone must reach under the whole way from the start to the gate, below both.
    const float left = std::min(from.x, to.x), right = std::max(from.x, to.x);
    // One unit under the lower of the two: with the ball at y 0 and the gate at y 3, the zone's
    // top must lie below -1.
    const float below = std::min(from.y, to.y) - 1.f;
    bool covered = false;
    for (BoundCS* zone : r.root->GetComponentsInChildren<BoundCS>()) {
      auto* box = zone->GetComponent<BoxCollider2D>();
      if (!box || !box->isTrigger()) continue;
      const Bounds2D b = box->bounds();
      // One zone has to span the whole way by itself. For a ball at x 0 and a gate at x 50, a box
      // from -5 to 55 will do, but two boxes that meet at 25 will not.
      covered = covered || (b.min.x <= left && b.max.x >= right && b.max.y < below);
    }
    if (!covered)
      Add(fmt::format("{}: /children: no fall-out zone (the \"fallzone\" prefab) spans x {} to {} below the ball and the gate",
                      where, left, right));
  } else if (r.root->GetComponentsInChildren<BoundCS>().empty()) {
    // Without both ball and gate there is no stretch to measure, so it is enough that a zone
    // exists.
    Add(where + ": /children: no fall-out zone (the \"fallzone\" prefab)");
  }
  // The map, ball and gate pointers must not be used after this.
  ResetWorld();
  // A level that cannot be played as its number says would only fail its replay too.
  if (problems.size() == problemsBefore) CheckReplay(file, global);
}

void ContentCheck::CheckReplay(const fs::path& levelFile, int global) {
  // The folder and file name make the replay's name: levels/<theme>/07.json is played by
  // replays/<theme>_07.json.
  const std::string name = fmt::format("{}_{}", levelFile.parent_path().filename().string(), levelFile.stem().string());
  const fs::path file = root / "replays" / (name + ".json");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    Add(fmt::format("{}: the level has no replay ({} is missing)", Shown(levelFile), Shown(file)));
    return;
  }
  const std::string where = Shown(file);
  Replay replay;
  std::string error;
  if (!Replay::Load(file, replay, error)) {
    Add(error);
    return;
  }
  if (!replay.level) {
    Add(fmt::format("{}: /level: missing; the replay of a level starts it (global level {})", where, global));
    return;
  }
  // Without this test, winning some other level would count as a win of this one.
  if (*replay.level != global) {
    Add(fmt::format("{}: /level: the replay plays level {}, but its level file is global level {}", where,
                    *replay.level, global));
    return;
  }

  // The first replay makes the folder, later ones share it, and Run removes it.
  if (dataDir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "rollquest-check-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs a buffer it may change. dataDir
    // is set only after success; after a failure the next replay tries again.
    if (!mkdtemp(tmpl.data())) {
      Add("content check: no scratch folder for the replays' player record in " + fs::temp_directory_path().string());
      return;
    }
    dataDir = tmpl;
  }
  // Recorded steps last 0.02 s each, so a last event at step 500 is at 10 s. A replay without
  // events counts from 0.
  const double lastControl = replay.events.empty() ? 0.0 : static_cast<double>(replay.events.back().step) * 0.02;
  CommandLineOptions options;
  options.headless = true;
  options.replay = file;
  options.deleteData = true;  // every replay starts from a fresh player, as in CI
  // Leaves some time after the last control for the level to be decided, under a fixed ceiling.
  options.seconds = std::min(kMaxReplaySeconds, lastControl + kSecondsAfterLastControl);
  // Must come before the run: deleteData erases the stored record at the start, and that has to
  // happen in the scratch folder.
  Platform::SetDataDir(dataDir);

  std::ostringstream summaryLine;
  int code = 1;
  {
    // What the level logs while it plays is the game's business, not the content's (a level
    // started directly in a theme not yet unlocked says so); the result is what counts.
    LogCapture quiet;
    // Declared after quiet and so destroyed before it, which keeps messages from App's destructor
    // captured too.
    App run(options);
    code = run.Run(summaryLine);
  }

  // With exceptions off, unreadable text gives a value that is not an object; the result then
  // reads "none" and is reported as a replay that did not win.
  nlohmann::json summary = nlohmann::json::parse(summaryLine.str(), nullptr, false);
  const std::string result = summary.is_object() ? summary.value("result", std::string("none")) : "none";
  const double sim = summary.is_object() ? summary.value("sim_s", 0.0) : 0.0;
  totals.replaySimSeconds += sim;
  if (code != 0 || result != "win") {
    Add(fmt::format("{}: the replay does not win level {} (shown as {}): it ends with \"{}\" after {} s", where,
                    global, global + 1, result, sim));
    return;
  }
  ++totals.replaysWon;
}

// The reverse of the search in CheckReplay. It must run after CheckLevels, because with levelStems
// still empty each replay would be reported.
void ContentCheck::CheckReplayLevels() {
  for (const fs::path& file : JsonFiles(root / "replays", false)) {
    if (levelStems.count(file.stem().string())) continue;
    Add(fmt::format("{}: no level file is named for this replay (levels/<theme>/NN.json for <theme>_NN.json)",
                    Shown(file)));
  }
}

int ContentCheck::Run(const fs::path& root, std::ostream& out, std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  // The check must see every error the game would log, whatever the log switch says.
  const bool wasEnabled = Log::IsEnabled();
  Log::SetEnabled(true);
  ContentCheck check(root);
  int prefabs = 0, scenes = 0;
  check.CheckTemplates("prefabs", prefabs);
  check.CheckTemplates("scenes", scenes);
  check.totals.prefabs = prefabs;
  check.totals.scenes = scenes;
  check.CheckLevels();
  check.CheckReplayLevels();
  // Empty when no replay got as far as needing the folder. A failed removal is ignored, since it
  // says nothing about the content.
  if (!check.dataDir.empty()) {
    std::error_code ec;
    fs::remove_all(check.dataDir, ec);
  }
  Log::SetEnabled(wasEnabled);

  for (const std::string& p : check.problems) err << p << "\n";
  const Totals& n = check.totals;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!check.problems.empty()) {
    // Problems and their count go to err, the line of success to out, so out stays empty when the
    // check fails.
    err << fmt::format("content check: {} problem{} in {} levels, {} prefabs, {} scenes\n", check.problems.size(),
                       check.problems.size() == 1 ? "" : "s", n.levels, n.prefabs, n.scenes);
    return 1;
  }
  out << fmt::format("content check: {} levels, {} prefabs, {} scenes, {} replays won ({:.1f} s of play in {:.1f} s): no problems\n",
                     n.levels, n.prefabs, n.scenes, n.replaysWon, n.replaySimSeconds, wall);
  return 0;
}
