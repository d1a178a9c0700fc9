/*
 * Pins down when component hooks run and how objects are created, switched off, copied, searched
 * and destroyed. Recorder appends a line to the shared calls list from each hook, and the tests
 * compare that list after driving World frame by frame. Pointer holds references, which show how
 * copying a tree redirects them. Waking happens inside AddComponent or SetActive, while Start, the
 * updates and the actual destruction wait for a frame, so many tests clear the list between those
 * two phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
// Shared by all Recorders, so its order is the order of hooks across objects.
std::vector<std::string> calls;

// The label prefixes each line to tell recorders apart. AddComponent on an active object wakes it
// before the caller can set label, so those first lines still begin with "r"; tests that rename a
// recorder clear the list afterwards. As a declared field, label is also carried over to copies.
class Recorder : public Component {
  RQ_COMPONENT(Recorder)
 public:
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("label", &Recorder::label);
  }
};
RQ_REGISTER_COMPONENT(Recorder)

class Pointer : public Component {
  RQ_COMPONENT(Pointer)
 public:
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  // References inside a list must be redirected on copying just like single ones.
  std::vector<Ref<GameObject>> many;
  int number = 0;
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("target", &Pointer::target);
    f.Add("recorder", &Pointer::recorder);
    f.Add("many", &Pointer::many);
    // The default 7 differs from the initializer 0 on purpose of the check: reading 7 proves that
    // the field list's default was applied.
    f.Add("number", &Pointer::number, 7);
  }
};
RQ_REGISTER_COMPONENT(Pointer)

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the clear, so that hooks run by objects still being torn down cannot
    // leave lines for the new test.
    World::Reset();
    calls.clear();
  }
  void TearDown() override { World::Reset(); }
  // Frames are 1/60 s long, so a fixed step of 0.02 s is not owed on every one of them; expected
  // lists have to allow for that.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(1.0 / 60.0);
  }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  // 1/60 s does not owe a 0.02 s fixed step on the first frame; the second frame does.
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  calls.clear();
  // Two frames make 0.033 s, enough for one fixed step, and it runs before Update. Start does not
  // come again.
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  calls.clear();
  Destroy(go);
  EXPECT_TRUE(calls.empty()) << "destruction is deferred to the end of the frame";
  Step();
  // This third frame also owes a fixed step, since 0.05 s have passed and 0.04 s is the second
  // mark. Comparing only the last four calls leaves that one out.
  std::vector<std::string> tail(calls.end() - 4, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  // The object is already inactive here, so adding the component does not wake it.
  go->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  go->SetActive(false);
  go->SetActive(true);
  // Awake belongs to the first activation only; later switches give just the disable and enable
  // pair.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

// A child's own flag is not touched when its parent is switched off: activeSelf stays true while
// activeInHierarchy turns false, and the child's components still get OnDisable.
TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>()->label = "c";
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  Step();
  EXPECT_EQ(calls.size(), 1u) << "an inactive child takes no frame steps";
}

TEST_F(LifecycleTest, DisabledComponentSkipsStepsButWakes) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  // Enabled and active are separate: the later activation gives Awake even to a disabled
  // component, but OnEnable and Start wait until it is enabled.
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
  Step(3);
  EXPECT_EQ(calls.size(), 1u);
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(calls[1], "r.OnEnable");
  // Index 0 is Awake from before. The fourth frame also owes a fixed step (0.067 s passed, third
  // mark at 0.06 s), so Start at index 2 shows that it precedes FixedUpdate.
  EXPECT_EQ(calls[2], "r.Start");
}

TEST_F(LifecycleTest, WeakReferencesReadEmptyAfterDestroy) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> objRef = go;
  Ref<Recorder> compRef = r;
  Destroy(go);
  EXPECT_EQ(objRef.Get(), go) << "still there until the end of the frame";
  EXPECT_TRUE(go->IsDestroyRequested());
  Step();
  // After the frame the raw pointers go and r must no longer be followed. The references can still
  // be asked: Get gives null, and IsDangling tells that a target was set and is gone.
  EXPECT_EQ(objRef.Get(), nullptr);
  EXPECT_EQ(compRef.Get(), nullptr);
  EXPECT_TRUE(objRef.IsDangling());
  EXPECT_FALSE(static_cast<bool>(compRef));
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref = r;
  Destroy(r);
  // The search skips the component at once, although its OnDestroy only runs at the end of the
  // frame.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed is no longer found";
  Step();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(World::Get().FindObjectByName("A"), go);
  EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingParentTakesChildren) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>()->label = "c";
  parent->AddComponent<Recorder>()->label = "p";
  Ref<GameObject> childRef = child;
  calls.clear();
  Destroy(parent);
  Step();
  EXPECT_EQ(childRef.Get(), nullptr);
  // Everything is disabled before anything is destroyed.
  std::vector<std::string> tail(calls.end() - 4, calls.end());
  // The child's recorder was added first, yet the parent's comes first in both passes, so the
  // order does not follow the order in which components were added.
  EXPECT_EQ(tail, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRepointsInnerReferences) {
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A", root->transform());
  auto* outside = GameObject::Create("Outside");
  auto* rec = a->AddComponent<Recorder>();
  rec->label = "orig";
  auto* p = root->AddComponent<Pointer>();
  p->target = a;
  p->recorder = rec;
  // The three entries cover the possible cases: an object inside the copied tree, one outside it,
  // and the root itself.
  p->many = {Ref<GameObject>(a), Ref<GameObject>(outside), Ref<GameObject>(root)};
  p->number = 42;
  // With A switched off its copy is inactive too, so the copied Recorder must stay silent; Pointer
  // has no hooks of its own.
  a->SetActive(false);
  calls.clear();

  GameObject* copy = Instantiate(root, nullptr, Vector3{5.f, 1.f, 0.f});
  ASSERT_NE(copy, nullptr);
  auto* cp = copy->GetComponent<Pointer>();
  ASSERT_NE(cp, nullptr);
  GameObject* copiedA = copy->transform()->Find("A")->gameObject();
  EXPECT_NE(copiedA, a);
  EXPECT_EQ(cp->target.Get(), copiedA);
  // Component references are redirected as well, to the matching component on the copied object.
  EXPECT_EQ(cp->recorder.Get(), copiedA->GetComponent<Recorder>());
  EXPECT_EQ(cp->recorder->label, "orig");
  EXPECT_EQ(cp->many[0].Get(), copiedA);
  EXPECT_EQ(cp->many[1].Get(), outside) << "references leaving the tree keep their target";
  EXPECT_EQ(cp->many[2].Get(), copy);
  EXPECT_EQ(cp->number, 42);
  EXPECT_FALSE(copiedA->activeSelf());
  EXPECT_TRUE(calls.empty()) << "the inactive copy has not woken";
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.f);
}

TEST_F(LifecycleTest, FieldDefaultFromListAppliesToNewComponents) {
  const ComponentType* t = ComponentRegistry::Find("Pointer");
  ASSERT_NE(t, nullptr);
  // The component is built from its registered type alone, without a GameObject. The cast is valid
  // because the type was looked up as Pointer.
  auto c = t->create();
  EXPECT_EQ(static_cast<Pointer*>(c.get())->number, 7);
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyActiveSceneObjects) {
  // A template can be given components like a scene object, but it lies outside searches and
  // hooks.
  auto* tmpl = World::Get().CreateTemplate("T", nullptr);
  tmpl->AddComponent<Recorder>();
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr) << "templates are never found";
  EXPECT_TRUE(calls.empty()) << "templates never wake";
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  go->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  go->SetActive(true);
  EXPECT_EQ(FindObjectOfType<Recorder>(), r);
}

TEST_F(LifecycleTest, TransformHierarchyComposes) {
  auto* parent = GameObject::Create("P");
  parent->transform()->SetPosition({10.f, 0.f, 0.f});
  parent->transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});
  parent->transform()->SetLocalScale({2.f, 2.f, 1.f});
  auto* child = GameObject::Create("C", parent->transform());
  child->transform()->SetLocalPosition({1.f, 0.f, 0.f});
  // Scale, then turn, then move: local (1,0,0) doubles to (2,0,0), turns 90 degrees about z to
  // (0,2,0), and the parent's position makes it (10,2,0).
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10.f, 1e-5f);
  EXPECT_NEAR(p.y, 2.f, 1e-5f);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90.f, 1e-5f);
  // Re-parenting keeps the world pose.
  child->transform()->SetParent(nullptr);
  EXPECT_NEAR(child->transform()->position().y, 2.f, 1e-5f);
  // The child has no parent now, so the factor 2 it used to inherit has to have moved into its own
  // scale.
  EXPECT_NEAR(child->transform()->lossyScale().x, 2.f, 1e-5f);
  // A turn of 180 about y mirrors horizontally, as the camera sees it.
  child->transform()->SetLocalScale({1.f, 1.f, 1.f});
  child->transform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
  EXPECT_NEAR(child->transform()->right().x, -1.f, 1e-5f);
}
}  // namespace
