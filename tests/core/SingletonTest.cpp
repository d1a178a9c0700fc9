/*
 * Checks the singleton base class for components: the first instance registers when it wakes and
 * runs Init once, and a later one is refused and loses its whole object at the end of the frame. A
 * lookup that finds nothing returns null with a warning and creates nothing. The tests use small
 * managers that count or write down their lifecycle calls, and reset the world before and after
 * each test because registration must not leak between them. Exact log texts are compared, so
 * changing a message means changing these tests.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class TestManager : public Singleton<TestManager> {
 public:
  void Init() override { ++initCalls; }
  void OnEnable() override { ++enableCalls; }
  int initCalls = 0;
  int enableCalls = 0;
};

// The type is kept apart from TestManager, since every class that derives from Singleton has an
// instance of its own.
class MissingManager : public Singleton<MissingManager> {};

// Extends the creation step the way the level flow does: base step first, then its own.
class ExtendedManager : public Singleton<ExtendedManager> {
 public:
  void Awake() override {
    // The base step registers the object and runs Init before it returns. A subclass that
    // overrides Awake without this call would not be registered by it.
    Singleton::Awake();
    steps += "Awake(registered=" + std::string(Instance() == this ? "yes" : "no") + ")";
  }
  void Init() override { steps += "Init;"; }
  std::string steps;
};

// An unrelated component, used to show that a refused copy takes its neighbours on the same object
// with it.
class Sidekick : public Component {};

const char* const kDuplicateWarning = "[SINGLETON] There is more than one instance of class TestManager in the scene!";

class SingletonTest : public testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  static void NextFrame() { World::Get().Frame(1.0 / 60.0); }

  template <class T>
  static T* Make(const char* name) {
    // The object is active, so the component has already woken when its pointer is returned. For a
    // second instance the pointer is to a copy that lives only until the frame ends.
    return GameObject::Create(name)->AddComponent<T>();
  }
};

TEST_F(SingletonTest, InstanceIsTheObjectThatRegisteredItself) {
  LogCapture log;
  TestManager* manager = Make<TestManager>("Manager");
  EXPECT_EQ(manager->initCalls, 1);
  EXPECT_EQ(TestManager::Instance(), manager);
  EXPECT_EQ(TestManager::Instance(), manager);
  EXPECT_EQ(manager->initCalls, 1);
  EXPECT_TRUE(log.Lines().empty());
}

struct MissingCase {
  const char* name;
  std::function<void()> arrange;
};

class SingletonMissing : public SingletonTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(SingletonMissing, WarnsAndYieldsNothing) {
  // The arrangement runs before the capture starts, so the count below holds only what the lookup
  // itself logs.
  GetParam().arrange();
  LogCapture log;
  EXPECT_EQ(MissingManager::Instance(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "[SINGLETON] The class MissingManager could not be found in the scene!");
  // Nothing is created behind the caller's back: the next lookup is just as empty.
  EXPECT_EQ(MissingManager::Instance(), nullptr);
  // The warning comes with each failed lookup, not just the first, so code that asks every frame
  // would fill the log.
  EXPECT_EQ(log.Lines().size(), 2u);
}

// Each case leaves no usable instance in a different way. Its name becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lookups, SingletonMissing,
    testing::Values(MissingCase{"NoObject", [] {}},
                    MissingCase{"OnlyOnAnInactiveObject",
                                [] {
                                  GameObject* off = GameObject::Create("Off");
                                  // The object is switched off before the component is added, so
                                  // the component doesn't wake and register, and the lookup passes
                                  // over inactive objects.
                                  off->SetActive(false);
                                  off->AddComponent<MissingManager>();
                                }},
                    MissingCase{"InstanceWasDestroyed",
                                [] {
                                  Destroy(GameObject::Create("Gone")->AddComponent<MissingManager>()->gameObject());
                                  // Destroy only makes the request; the instance is gone once this
                                  // frame has ended.
                                  World::Get().Frame(1.0 / 60.0);
                                }},
                    MissingCase{"OnlyTheComponentWasDestroyed",
                                [] {
                                  MissingManager* m = GameObject::Create("Going")->AddComponent<MissingManager>();
                                  // Only the component goes here. Its object stays in the scene
                                  // and must not be mistaken for an instance.
                                  Destroy(m);
                                  World::Get().Frame(1.0 / 60.0);
                                }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SingletonTest, SecondInstanceLosesItsWholeObject) {
  TestManager* first = Make<TestManager>("First");

  LogCapture log;
  GameObject* second = GameObject::Create("Second");
  GameObject* child = GameObject::Create("Child", second->transform());
  // A Ref turns false when its target is destroyed, so the checks after the frame can ask about
  // objects that a plain pointer could no longer safely name.
  Ref<Sidekick> sidekick = second->AddComponent<Sidekick>();
  Ref<GameObject> secondRef = second;
  Ref<GameObject> childRef = child;
  Ref<TestManager> duplicate = second->AddComponent<TestManager>();

  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, kDuplicateWarning);
  EXPECT_EQ(TestManager::Instance(), first);
  // The removal waits for the end of the frame; meanwhile the copy stays asleep.
  EXPECT_TRUE(second->IsDestroyRequested());
  // The copy was refused before its own setup, so side effects in Init or OnEnable don't happen
  // twice.
  EXPECT_EQ(duplicate->initCalls, 0);
  EXPECT_EQ(duplicate->enableCalls, 0);

  NextFrame();
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(sidekick);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(first->enableCalls, 1);
  EXPECT_EQ(first->initCalls, 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SingletonTest, EveryLaterCopyIsRemovedToo) {
  TestManager* first = Make<TestManager>("First");
  LogCapture log;
  for (int copy = 0; copy < 3; ++copy) {
    // The copy is still alive when gameObject() is called on it, because its removal waits for the
    // next frame.
    Ref<GameObject> extra = Make<TestManager>("Extra")->gameObject();
    NextFrame();
    EXPECT_FALSE(extra) << "copy " << copy;
  }
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(first->initCalls, 1);
  // Three copies give three warnings, one each; the first instance adds none.
  EXPECT_EQ(log.Lines().size(), 3u);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text, kDuplicateWarning);
}

TEST_F(SingletonTest, ReplacementAfterTheInstanceIsDestroyedRegisters) {
  TestManager* first = Make<TestManager>("First");
  Destroy(first->gameObject());
  // The frame completes the destruction, so the next manager meets an empty place and registers as
  // if it were the first.
  NextFrame();

  LogCapture log;
  TestManager* second = Make<TestManager>("Second");
  EXPECT_EQ(TestManager::Instance(), second);
  EXPECT_EQ(second->initCalls, 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, LookupBeforeTheCreationStepStillInitialisesOnce) {
  // While the lifecycle is held (content loading), the component exists but has not woken.
  World::Get().HoldLifecycle();
  TestManager* manager = Make<TestManager>("Manager");
  // The lookup finds the component although it has not woken, and it does so without running Init
  // early.
  EXPECT_EQ(TestManager::Instance(), manager);
  EXPECT_EQ(manager->initCalls, 0);

  LogCapture log;
  World::Get().ReleaseLifecycle();
  // On waking, the manager must recognise itself as the instance already found. Taking itself for
  // a duplicate would log a warning and remove its object.
  EXPECT_EQ(manager->initCalls, 1);
  EXPECT_EQ(TestManager::Instance(), manager);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, SubclassStepRunsAfterRegistrationAndInit) {
  ExtendedManager* manager = Make<ExtendedManager>("Manager");
  // "Init;" comes first because the base step runs it, and "yes" shows that the lookup already
  // works in the subclass's own part of Awake.
  EXPECT_EQ(manager->steps, "Init;Awake(registered=yes)");
}

TEST_F(SingletonTest, DispatcherIsFoundByItsPlainName) {
  {
    LogCapture log;
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
    // The message uses the bare class name, without a namespace or other type decoration.
    EXPECT_TRUE(log.Contains("[SINGLETON] The class EventDispatcher could not be found in the scene!", LogLevel::Warning));
  }
  EventDispatcher* dispatcher = Make<EventDispatcher>("Root");
  EXPECT_EQ(EventDispatcher::Instance(), dispatcher);
}

}  // namespace
