// Damaged and hostile content files: each costs an error naming the file and the JSON path,
// never the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Reserves the whole length first, because the longest use here joins 30000 copies of a
// 14-character piece, 420000 characters. A count of zero gives an empty string.
std::string Repeat(std::string_view s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

class ContentHardeningTest : public ::testing::Test {
 protected:
  // Gives each test its own small content folder. The loader's root, the prefab library and the
  // world are shared by the whole program, so they are emptied or redirected here and put back in
  // TearDown.
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
    // Must be read before SetRoot below, which replaces it; TearDown and the shipped content test
    // both need the real root.
    saved = ContentLoader::Root();
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() / ("rq_hardening_" + std::to_string(::getpid()));
    // Creates the folder and its prefabs subfolder together. This has to come before the first
    // Write, since opening an output file does not create missing folders.
    std::filesystem::create_directories(dir / "prefabs");
    ContentLoader::SetRoot(dir);
    Write("prefabs/selfish.json", R"({"name": "Selfish", "children": [{"prefab": "selfish"}]})");
    // ping and pong contain each other, so the cycle shows only on the second step, unlike
    // selfish, which names itself directly.
    Write("prefabs/ping.json", R"({"name": "Ping", "children": [{"prefab": "pong"}]})");
    Write("prefabs/pong.json", R"({"name": "Pong", "children": [{"prefab": "ping"}]})");
    Write("prefabs/box.json", R"({"name": "Box", "children": [{"name": "Lid"}]})");
  }
  // The library is cleared after the root is restored, so no prefab read from the temporary folder
  // is left for a later test.
  void TearDown() override {
    ContentLoader::SetRoot(saved);
    PrefabLibrary::Clear();
    std::filesystem::remove_all(dir);
    World::Reset();
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // loader opens the file.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  std::filesystem::path dir, saved;
};

struct DamagedCase {
  const char* name;
  std::string text;
  std::string expected;  // part of one error line, after the file name
  bool loads;            // whether the rest of the file still makes a root object
};

TEST_F(ContentHardeningTest, EachDamagedFileCostsAnErrorNamingFileAndPath) {
  // Two limits on depth meet here. A hundred nested children make about 200 levels of JSON, an
  // object and an array each, which is under 256: the text parses and only the objects past 64 are
  // refused, so a root remains. With 30000 the text itself is too deep and nothing loads. The
  // number cases sit just past the largest float, about 3.4e38, or far beyond it.
  const DamagedCase cases[] = {
      {"name not a string", R"({"name": []})", "level.json: /name: expected a string, got an array", true},
      {"child name not a string", R"({"children": [{"name": {"x": 1}}]})", "level.json: /children/0/name: expected a string", true},
      {"prefab names itself", R"({"children": [{"prefab": "selfish"}]})",
       "selfish.json: /children/0/prefab: prefab \"selfish\" contains itself (selfish -> selfish)", true},
      {"prefab cycle", R"({"children": [{"prefab": "ping"}]})", "pong.json: /children/0/prefab: prefab \"ping\" contains itself (ping -> pong -> ping)", true},
      {"children nested too deep", Repeat(R"({"children": [)", 100) + Repeat("]}", 100),
       "objects nested deeper than 64 levels", true},
      {"children nested tens of thousands deep", Repeat(R"({"children": [)", 30000) + Repeat("]}", 30000),
       "level.json: /: nested deeper than 256 levels", false},
      {"duplicate siblings", R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "A", "position": [1, 2]}]})",
       "level.json: /children/2/name: a sibling at /children/0 already has the name \"A\"", true},
      {"duplicate prefab siblings", R"({"children": [{"prefab": "box", "name": "A"}, {"prefab": "box", "name": "A"}]})",
       "/children/1/name: a sibling at /children/0 already has the name \"A\"", true},
      {"float overflow", R"({"position": [1e39, 0]})", "level.json: /position/0: the number 1e+39 does not fit a float", true},
      {"float field overflow", R"({"components": [{"type": "Rigidbody2D", "mass": -3.5e38}]})",
       "/components/0/mass: the number -3.5e+38 does not fit a float", true},
      {"rotation overflow", R"({"rotation": 1e300})", "level.json: /rotation: the number 1e+300 does not fit", true},
      {"enum out of range", R"({"components": [{"type": "Rigidbody2D", "bodyType": 7}]})",
       "/components/0/bodyType: enumeration value 7 is not one of its values (0 Dynamic, 1 Kinematic, 2 Static)", true},
      {"enum negative", R"({"components": [{"type": "Rigidbody2D", "bodyType": -1}]})",
       "/components/0/bodyType: enumeration value -1 is not one of its values", true},
      {"enum too big for its type", R"({"components": [{"type": "Rigidbody2D", "bodyType": 99999999999}]})",
       "/components/0/bodyType: enumeration value 99999999999 out of range", true},
      {"colour channel above 1", R"({"components": [{"type": "SpriteRenderer", "color": [1.5, 0, 0]}]})",
       "/components/0/color/0: colour channel 1.5 outside 0..1", true},
      {"colour channel negative", R"({"components": [{"type": "SpriteRenderer", "color": [0, 0, 0, -0.1]}]})",
       "/components/0/color/3: colour channel -0.1 outside 0..1", true},
      {"zero radius", R"({"components": [{"type": "CircleCollider2D", "radius": 0}]})",
       "/components/0/radius: must be greater than 0, got 0", true},
      {"negative size", R"({"components": [{"type": "BoxCollider2D", "size": [1, -2]}]})",
       "/components/0/size: y must be greater than 0, got -2", true},
      {"negative sprite size", R"({"components": [{"type": "SpriteRenderer", "size": [-1, 1]}]})",
       "/components/0/size: x must not be negative", true},
      {"self-crossing outline", R"({"components": [{"type": "PolygonCollider2D", "points": [[0,0],[1,1],[1,0],[0,1]]}]})",
       "/components/0/points: the outline crosses itself", true},
      {"outline folding back", R"({"components": [{"type": "PolygonCollider2D", "points": [[0,0],[2,0],[1,0],[1,1]]}]})",
       "/components/0/points: the outline crosses itself", true},
      {"outline of two points", R"({"components": [{"type": "PolygonCollider2D", "points": [[0,0],[1,1]]}]})",
       "/components/0/points: an outline needs at least 3 points", true},
      {"prefab name with a path", R"({"children": [{"prefab": "../../etc/passwd"}]})",
       "/children/0/prefab: prefab name \"../../etc/passwd\" is not valid", true},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty world and library, so neither objects nor prefabs from the
    // case before can affect its errors.
    World::Reset();
    PrefabLibrary::Clear();
    LogCapture log;
    LoadResult r = ContentLoader::LoadText(c.text, "level.json");
    bool found = false;
    for (const std::string& e : r.errors) {
      // The level's own lines, or those of a prefab it uses.
      EXPECT_TRUE(e.rfind("level.json: ", 0) == 0 || e.find("prefabs/") != std::string::npos) << e;
      // One matching line is enough, as a damaged file may give several errors; the check on the
      // file name above applies to every one of them.
      found |= e.find(c.expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << "got: " << (r.errors.empty() ? std::string("no error") : r.errors.front());
    EXPECT_EQ(r.root != nullptr, c.loads);
    // The game goes on: a good file loads next.
    EXPECT_TRUE(ContentLoader::LoadText(R"({"name": "Next"})", "next.json").ok());
  }
}

TEST_F(ContentHardeningTest, RefusedValuesLeaveTheFieldAsItWas) {
  LoadResult r = ContentLoader::LoadText(R"({"components": [
      {"type": "CircleCollider2D", "radius": -1},
      {"type": "PolygonCollider2D", "points": [[0,0],[1,1],[1,0],[0,1]]},
      {"type": "Rigidbody2D", "bodyType": 5}]})",
                                         "level.json");
  ASSERT_NE(r.root, nullptr);
  // One error for each refused value, and no more: the components are still added, which is why
  // they can be fetched and read below.
  EXPECT_EQ(r.errors.size(), 3u);
  EXPECT_GT(r.root->GetComponent<CircleCollider2D>()->radius(), 0.f);
  EXPECT_EQ(r.root->GetComponent<PolygonCollider2D>()->points().size(), 4u);
  // Dynamic is value 0 of the enumeration; the refused 5 must not be cast and stored.
  EXPECT_EQ(r.root->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(ContentHardeningTest, TwoSiblingsOfOneNameStayTwoAndThePrefabsChildIsStillOverridden) {
  LoadResult r = ContentLoader::LoadText(R"({"children": [
      {"prefab": "box", "name": "B", "children": [{"name": "Lid", "position": [0, 3]}]},
      {"name": "C"}, {"name": "C"}]})",
                                         "level.json");
  ASSERT_NE(r.root, nullptr);
  // Only the second C is an error. The Lid listed under B has the same name as the prefab's own
  // child, but there the name selects the child to change and does not count as a duplicate.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.root->transform()->childCount(), 2) << "the second C is left out, not merged into the first";
  Transform* box = r.root->transform()->Find("B");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->childCount(), 1) << "the listed Lid overrides the prefab's";
  EXPECT_FLOAT_EQ(box->Find("Lid")->localPosition().y, 3.f);
}

TEST_F(ContentHardeningTest, AHugeFileIsRefusedBeforeItIsRead) {
  // Past the size limit: refused by its size, before any of it is read.
  Write("huge.json", std::string(ContentLoader::kMaxFileBytes + 1, ' '));
  LogCapture log;
  // The file is a single byte over the limit, the smallest size that must be refused.
  LoadResult r = ContentLoader::LoadFile(dir / "huge.json");
  EXPECT_EQ(r.root, nullptr);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("huge.json: /: " + std::to_string(ContentLoader::kMaxFileBytes + 1) +
                             " bytes; a content file may hold at most"),
            std::string::npos)
      << r.errors[0];
  // Fifty megabytes of "[": refused by their depth, before the parser builds anything.
  Write("brackets.json", std::string(50u << 20, '['));
  // The expected message is about depth, not size, so this file of 52428800 bytes has to be within
  // the size limit to reach the depth check at all.
  LoadResult brackets = ContentLoader::LoadFile(dir / "brackets.json");
  EXPECT_EQ(brackets.root, nullptr);
  ASSERT_EQ(brackets.errors.size(), 1u);
  EXPECT_NE(brackets.errors[0].find("brackets.json: /: nested deeper than 256 levels"), std::string::npos)
      << brackets.errors[0];
}

TEST_F(ContentHardeningTest, BracketsInStringsAndCommentsDoNotCountAsNesting) {
  // 400 is well past the limit of 256. The same run of brackets goes into a line comment, a string
  // and a block comment, so a depth count that missed any of the three would refuse the file.
  const std::string deepText = Repeat("[", 400);
  LoadResult r = ContentLoader::LoadText("// " + deepText + "\n{\"name\": \"" + deepText + "\" /* " + deepText + " */}",
                                         "level.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  EXPECT_EQ(r.root->name, deepText);
}

TEST_F(ContentHardeningTest, ObjectsRememberWhereTheyWereAuthored) {
  LoadResult r = ContentLoader::LoadText(R"({"name": "L", "children": [{"name": "A"}, {"prefab": "box", "name": "B"}]})",
                                         "levels/x.json");
  ASSERT_TRUE(r.ok());
  // The root's path is a lone slash, and children are addressed by their index in the list, not by
  // name.
  EXPECT_EQ(r.root->Origin(), "levels/x.json: /");
  EXPECT_EQ(r.root->transform()->Find("A")->gameObject()->Origin(), "levels/x.json: /children/0");
  // An object made from a prefab is placed by the file that lists it, while the prefab's own
  // children, such as Lid below, point into the prefab's file.
  EXPECT_EQ(r.root->transform()->Find("B")->gameObject()->Origin(), "levels/x.json: /children/1");
  GameObject* lid = r.root->transform()->Find("B/Lid")->gameObject();
  // Searched for as a part, since the text before the file name depends on where the prefab was
  // read from.
  EXPECT_NE(lid->Origin().find("box.json: /children/0"), std::string::npos) << lid->Origin();
  EXPECT_EQ(lid->Describe(), "\"L/B/Lid\" (from " + lid->Origin() + ")");
}

TEST_F(ContentHardeningTest, APhysicsErrorAtRunTimeNamesTheObjectAndWhereItWasAuthored) {
  LogCapture log;
  LoadResult r = ContentLoader::LoadText(
      R"({"name": "L", "children": [{"name": "Crate", "components": [{"type": "Rigidbody2D", "drag": -2}]}]})",
      "levels/crates.json");
  ASSERT_TRUE(r.ok()) << "a negative drag is the body's to mend when it starts";
  // Loading accepts the negative drag without an error; the complaint comes only once a frame runs
  // and the body starts. The log capture is set up before the load so that it is there for both.
  World::Get().Frame(1.0 / 60.0);
  EXPECT_TRUE(log.Contains("Rigidbody2D on \"L/Crate\" (from levels/crates.json: /children/0): drag = -2",
                           LogLevel::Error));
}

TEST_F(ContentHardeningTest, TheShippedContentLoadsWithoutAnError) {
  // Back to the real content, because prefab names inside the shipped files are looked up under
  // the current root and would not be found in the temporary folder.
  ContentLoader::SetRoot(saved);
  PrefabLibrary::Clear();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(saved)) {
    const std::string rel = std::filesystem::relative(entry.path(), saved).string();
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // rfind with position 0 tests only the start of the path. JSON files outside these three
    // folders are skipped, so a new folder of object files has to be added here to be covered.
    if (rel.rfind("levels/", 0) != 0 && rel.rfind("prefabs/", 0) != 0 && rel.rfind("scenes/", 0) != 0) continue;
    SCOPED_TRACE(rel);
    // A fresh world for each file keeps the objects of one level or scene from piling up beside
    // those of the next.
    World::Reset();
    LoadResult r = ContentLoader::LoadFile(entry.path(), nullptr, /*asTemplate=*/true);
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "no root" : r.errors.front());
  }
}

}  // namespace
