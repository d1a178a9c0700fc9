/*
 * Checks the world's registry of services: a provider is looked up by its interface type and
 * leaves the slot when it withdraws, when its scene object is destroyed or when the world is
 * reset. State kept per type goes with the world too. The fixture resets the world before and
 * after a test, so nothing provided in one test is seen by the next.
 */
#include "engine/core/ServiceContext.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

class IGreeter {
 public:
  virtual int Greet() = 0;

 protected:
  // Protected, so a provider cannot be deleted through the interface a lookup returns; its owner
  // alone ends its life.
  ~IGreeter() = default;
};

struct PlainGreeter final : IGreeter {
  int Greet() override { return 1; }
};

class GreeterComponent : public Component, public IGreeter {
 public:
  int Greet() override { return 2; }
};

struct Tally {
  int count = 0;
};

class ServiceContextTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  // Fetched on each call rather than kept, so a test that resets the world halfway asks the world
  // it has now.
  ServiceContext& Services() { return World::Get().Services(); }
};

TEST_F(ServiceContextTest, AProviderIsFoundByItsTypeUntilItWithdraws) {
  EXPECT_EQ(Services().Get<IGreeter>(), nullptr) << "nothing provided yet";
  PlainGreeter first, second;
  Services().Provide<IGreeter>(&first);
  ASSERT_EQ(Services().Get<IGreeter>(), &first);
  // Only the provider in the slot can take it out: a refused second one leaves it alone.
  Services().Withdraw<IGreeter>(&second);
  EXPECT_EQ(Services().Get<IGreeter>(), &first);
  Services().Provide<IGreeter>(&second);
  EXPECT_EQ(Services().Get<IGreeter>(), &second);
  Services().Withdraw<IGreeter>(&second);
  EXPECT_EQ(Services().Get<IGreeter>(), nullptr);
}

TEST_F(ServiceContextTest, ASceneObjectProviderReadsEmptyOnceDestroyed) {
  GameObject* go = GameObject::Create("Greeter");
  auto* greeter = go->AddComponent<GreeterComponent>();
  Services().Provide<IGreeter>(greeter);
  ASSERT_NE(Services().Get<IGreeter>(), nullptr);
  // IGreeter is the component's second base, so the stored pointer is an adjusted one; the 2 shows
  // that it still reaches the component.
  EXPECT_EQ(Services().Get<IGreeter>()->Greet(), 2);
  Destroy(go);
  // Destroy is a request; a frame is run to carry it out before the slot is read.
  World::Get().Frame(1.0 / 60);
  EXPECT_EQ(Services().Get<IGreeter>(), nullptr) << "it never withdrew, and still cannot dangle";
}

TEST_F(ServiceContextTest, AResetWorldHasNoServicesAndFreshState) {
  PlainGreeter greeter;
  Services().Provide<IGreeter>(&greeter);
  Services().State<Tally>().count = 5;
  EXPECT_EQ(Services().State<Tally>().count, 5) << "state is made once and kept";
  World::Reset();
  EXPECT_EQ(Services().Get<IGreeter>(), nullptr);
  EXPECT_EQ(Services().State<Tally>().count, 0);
}

}  // namespace
