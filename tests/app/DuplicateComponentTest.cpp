// Two classes under one component name: the game does not start, and says which name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/App.h"
#include "engine/content/ComponentType.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

class ImpostorBox : public Component {};

// Runs in the death test's child: registers a second class and starts the game.
[[noreturn]] void StartWithTwoClassesOfOneName() {
  const ComponentType& second = ComponentRegistry::Register<ImpostorBox>("BoxCollider2D");
  // Content still gets the first class; the second has a type of its own.
  if (ComponentRegistry::Find("BoxCollider2D") != &BoxCollider2D::StaticType()) std::exit(3);
  if (&second == &BoxCollider2D::StaticType()) std::exit(4);
  char arg0[] = "rollquest";
  char arg1[] = "--help";
  char* argv[] = {arg0, arg1};
  std::ostringstream out, err;
  const int code = App::Main(2, argv, out, err);
  std::cerr << err.str();
  std::exit(code);
}

TEST(DuplicateComponentDeathTest, ANameRegisteredTwiceStopsTheStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartWithTwoClassesOfOneName(), testing::ExitedWithCode(1),
              "component type \"BoxCollider2D\" is registered by two classes");
}

}  // namespace
