/*
 * Loads small JSON texts through ContentLoader and checks the object tree, the component fields,
 * the resolved references and the error messages that come back. Widget and Spring give the loader
 * a spread of field kinds to fill. The fixture points the static content root at a temporary
 * folder holding one prefab, crate, and puts the old root back afterwards. Tests reach that prefab
 * either through keys in a loaded text or through direct calls to PrefabLibrary. Root, library and
 * world are shared by the whole process, so the fixture sets them up before a test and clears or
 * restores them after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
enum class Side { Left = 0, Right = 1 };
}
// The strings are what content writes and the numbers must match the enum values: "side": "Right"
// becomes 1, which is Side::Right. A string outside this list, such as "Up", is reported as an
// unknown value.
RQ_ENUM_NAMES(Side, {"Left", 0}, {"Right", 1})

namespace {
// Element type of Widget's springs list. It has its own field list, so the loader can descend into
// each entry, and a bad key in the first one is reported at /components/0/springs/0/stiff.
struct Spring {
  float stiffness = 1.f;
  Vector2 anchor;
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("stiffness", &Spring::stiffness);
    f.Add("anchor", &Spring::anchor);
  }
};

class Widget : public Component {
  RQ_COMPONENT(Widget)
 public:
  float speed = 1.f;
  int count = 0;
  bool on = false;
  std::string label;
  Color tint;
  Side side = Side::Left;
  Ref<GameObject> target;
  // Content writes a component reference as an object path, just like target. The loader then
  // looks for a component of the referenced type on that object and reports an error if there is
  // none.
  Ref<Widget> buddy;
  std::vector<Spring> springs;
  PrefabRef spawn;
  // Left out of DeclareFields on purpose of the check: it is written by Awake, not by content.
  bool awakeSawTarget = false;
  // Awake is the first hook a component gets, so sampling target here tells whether references
  // were already resolved at that point.
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
  // The strings are the keys a component entry may use; "sped" fails because it is not listed. A
  // listed field that the text leaves out keeps its member initializer, so speed stays 1.
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("speed", &Widget::speed);
    f.Add("count", &Widget::count);
    f.Add("on", &Widget::on);
    f.Add("label", &Widget::label);
    f.Add("tint", &Widget::tint);
    f.Add("side", &Widget::side);
    f.Add("target", &Widget::target);
    f.Add("buddy", &Widget::buddy);
    f.Add("springs", &Widget::springs);
    f.Add("spawn", &Widget::spawn);
  }
};
RQ_REGISTER_COMPONENT(Widget)

class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
    saved = ContentLoader::Root();
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("rq_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    ContentLoader::SetRoot(dir);
    // The prefab is looked up by its file name, "crate", while its object is named "Crate". It has
    // one Widget with speed 3 whose target is the child Lid; the override test changes parts of
    // this and checks that the rest survives.
    Write("prefabs/crate.json", R"({"name": "Crate", "tag": "Ground",
      "components": [{"type": "Widget", "speed": 3, "target": "Lid"}],
      "children": [{"name": "Lid", "position": [0, 1]}]})");
  }
  void TearDown() override {
    // The root is static, so it must go back to the saved value before the temporary folder
    // disappears. Clearing the library also drops templates that were read from that folder, which
    // a later test could otherwise still get.
    ContentLoader::SetRoot(saved);
    PrefabLibrary::Clear();
    std::filesystem::remove_all(dir);
    World::Reset();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read at once. An ofstream does not create folders, which is why SetUp makes prefabs first.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  std::filesystem::path dir, saved;
};

// Object A refers to B and B/Deep, which come later in the text, so references can only be
// resolved once the whole tree exists. Both paths start at the root of the text, not at A.
TEST_F(ContentLoaderTest, BuildsTreeWithFieldsAndReferencesBeforeAwake) {
  LogCapture log;
  LoadResult r = ContentLoader::LoadText(R"({
    "name": "Level", "children": [
      {"name": "A", "position": [1, 2], "rotation": 30, "scale": 2,
       "components": [{"type": "Widget", "speed": 2.5, "count": 4, "on": true, "label": "hi",
                       "tint": "#FF000080", "side": "Right", "target": "B/Deep", "buddy": "B",
                       "springs": [{"stiffness": 9, "anchor": [1, 0]}], "spawn": "crate"}]},
      {"name": "B", "components": [{"type": "Widget"}], "children": [{"name": "Deep", "active": false}]}
    ]})", "level.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  auto* a = r.root->transform()->Find("A")->gameObject()->GetComponent<Widget>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->count, 4);
  EXPECT_TRUE(a->on);
  EXPECT_EQ(a->label, "hi");
  // The colour is written as RRGGBBAA: the last pair, 80 in hex, is 128, so alpha is 128/255 or
  // about 0.502.
  EXPECT_NEAR(a->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(a->side, Side::Right);
  EXPECT_EQ(a->target.Get(), r.root->transform()->Find("B/Deep")->gameObject());
  EXPECT_TRUE(a->awakeSawTarget) << "references are resolved before any component wakes";
  EXPECT_EQ(a->buddy.Get(), r.root->transform()->Find("B")->gameObject()->GetComponent<Widget>());
  ASSERT_EQ(a->springs.size(), 1u);
  EXPECT_FLOAT_EQ(a->springs[0].stiffness, 9.f);
  EXPECT_NE(a->spawn.Get(), nullptr);
  // A single number for rotation is an angle in degrees about z.
  EXPECT_NEAR(a->transform()->localEulerAngles().z, 30.f, 1e-6);
  EXPECT_FALSE(r.root->transform()->Find("B/Deep")->gameObject()->activeSelf());
}

// The entry is merged over a copy of the prefab. Widget is matched by type: count becomes 9 and
// speed stays 3. Children are matched by name: Lid moves from y 1 to y 2, while Extra has no match
// and is added, which makes two children.
TEST_F(ContentLoaderTest, PrefabOverridesFieldsAndChildren) {
  LoadResult r = ContentLoader::LoadText(R"({"name": "L", "children": [
      {"prefab": "crate", "name": "Crate2", "position": [5, 0],
       "components": [{"type": "Widget", "count": 9}],
       "children": [{"name": "Lid", "position": [0, 2]}, {"name": "Extra"}]}]})",
                                         "l.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  GameObject* crate = r.root->transform()->Find("Crate2")->gameObject();
  // The scene entry gives no tag, so this one can only come from the prefab.
  EXPECT_EQ(crate->tag, "Ground");
  auto widgets = crate->GetComponents<Widget>();
  ASSERT_EQ(widgets.size(), 1u) << "a listed type overrides the prefab's component";
  EXPECT_FLOAT_EQ(widgets[0]->speed, 3.f);
  EXPECT_EQ(widgets[0]->count, 9);
  GameObject* lid = crate->transform()->Find("Lid")->gameObject();
  EXPECT_EQ(widgets[0]->target.Get(), lid) << "the prefab's own reference points into this copy";
  EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 2.f);
  EXPECT_NE(crate->transform()->Find("Extra"), nullptr);
  EXPECT_EQ(crate->transform()->childCount(), 2);
}

// Expected is searched for as a substring, so a case may leave out the file name or the end of the
// message.
struct BadCase {
  const char* text;
  const char* expected;
};

TEST_F(ContentLoaderTest, EveryProblemNamesFilePathAndCause) {
  // Indices in the paths count from 0, but a syntax error is placed by line and column counted
  // from 1: oops follows two spaces on the third line, hence column 3. In the "." case X does
  // carry a Widget, yet the lookup fails, because "." is the root of the text and the root has
  // none.
  const BadCase cases[] = {
      {R"({"components": [{"type": "NoSuchThing"}]})", "bad.json: /components/0/type: unknown component type \"NoSuchThing\""},
      {R"({"components": [{"type": "Widget", "sped": 1}]})", "bad.json: /components/0/sped: unknown field \"sped\" of Widget"},
      {R"({"components": [{"type": "Widget", "speed": "fast"}]})", "bad.json: /components/0/speed: expected a number, got a string"},
      {R"({"components": [{"type": "Widget", "count": 1.5}]})", "/components/0/count: expected an integer"},
      {R"({"components": [{"type": "Widget", "target": "Nope/Gone"}]})", "/components/0/target: no object at path \"Nope/Gone\""},
      {R"({"components": [{"type": "Widget", "side": "Up"}]})", "/components/0/side: unknown value \"Up\""},
      {R"({"components": [{"type": "Widget", "springs": [{"stiff": 1}]}]})", "/components/0/springs/0/stiff: unknown field"},
      {R"({"children": [{"prefab": "barrel"}]})", "/children/0/prefab: no prefab named \"barrel\""},
      {R"({"colour": 1})", "bad.json: /colour: unknown key \"colour\" of an object"},
      {R"({"components": [{"speed": 1}]})", "/components/0: a component needs a \"type\""},
      {R"({"children": [{"name": "X", "components": [{"type": "Widget", "buddy": "."}]}]})",
       "/children/0/components/0/buddy: object \".\" has no component of the referenced type"},
      {R"({"layer": "Nowhere"})", "/layer: unknown layer \"Nowhere\""},
      {"{\n  \"name\": \"x\",\n  oops\n}", "bad.json: line 3, column 3"},
      {R"({"components": [{"type": "Widget", "speed": 1e999}]})", "bad.json: "},
  };
  for (const auto& c : cases) {
    // A text with errors can still build objects, so each case starts from an empty world. The
    // capture is also new for each case; otherwise a line logged for an earlier one could satisfy
    // the check.
    World::Reset();
    LogCapture log;
    LoadResult r = ContentLoader::LoadText(c.text, "bad.json");
    ASSERT_FALSE(r.errors.empty()) << c.text;
    bool found = false;
    // One text may give several errors, and it is enough that one of them holds the expected
    // words.
    for (const auto& e : r.errors) found |= e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "for " << c.text << "\n got: " << r.errors[0];
    EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error)) << c.text;
  }
}

TEST_F(ContentLoaderTest, BadPartIsSkippedAndTheRestLoads) {
  LogCapture log;
  LoadResult r = ContentLoader::LoadText(
      R"({"name": "L", "children": [{"name": "Good", "components": [{"type": "Widget", "speed": 4}]},
                                   {"name": "Bad", "components": [{"type": "Nope"}, {"type": "Widget", "speed": "x"}]}]})",
      "l.json");
  ASSERT_NE(r.root, nullptr);
  // One error is for the unknown type Nope and one for the text given as speed. The Widget on Bad
  // is still created, and its speed keeps the default 1.
  EXPECT_EQ(r.errors.size(), 2u);
  EXPECT_FLOAT_EQ(r.root->transform()->Find("Good")->gameObject()->GetComponent<Widget>()->speed, 4.f);
  EXPECT_FLOAT_EQ(r.root->transform()->Find("Bad")->gameObject()->GetComponent<Widget>()->speed, 1.f);
}

TEST_F(ContentLoaderTest, PrefabTemplatesAreLoadedOnceAndCopied) {
  GameObject* t1 = PrefabLibrary::Get("crate");
  GameObject* t2 = PrefabLibrary::Get("crate");
  ASSERT_NE(t1, nullptr);
  // The same pointer twice shows that the second call returns the stored template rather than
  // building another.
  EXPECT_EQ(t1, t2);
  EXPECT_TRUE(t1->IsTemplate());
  // The template carries a Widget, but searches of the scene pass over templates, so nothing is
  // found until a copy is made.
  EXPECT_EQ(FindObjectOfType<Widget>(), nullptr);
  GameObject* copy = PrefabLibrary::Instantiate("crate", nullptr, Vector3{2.f, 3.f, 0.f});
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(FindObjectOfType<Widget>(), copy->GetComponent<Widget>());
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 3.f);
  LogCapture log;
  // A prefab name becomes part of a file path, so one containing folder steps is refused with an
  // error line and a null result.
  EXPECT_EQ(PrefabLibrary::Get("../etc/passwd"), nullptr);
  EXPECT_TRUE(log.Contains("not valid", LogLevel::Error));
}
}  // namespace
