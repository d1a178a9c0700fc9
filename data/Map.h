#pragma once
// The root component of an authored level: which theme and index it is, where the ball
// starts, the exit gate, the boss of a boss level, and how far right the camera may go.
// A level file is one object tree whose root carries this component:
//   { "name": "Level_07", "components": [ { "type": "Map", "theme": "GrassField", "levelMap": 7,
//       "ball": "Ball", "gate": "Gate", "rightBoundary": 84.5 } ], "children": [ ... ] }
#include <cstdint>

#include "core/Theme.h"
#include "data/IMapBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Map : public Component {
  RQ_COMPONENT(Map)

 public:
  ::Theme Theme() const { return theme; }
  // Index within the theme, from 0; the level's global index is theme × 30 + this.
  int32_t LevelMap() const { return levelMap; }
  ::Ball* Ball() const {
    IMapBall* found = ball.Get();
    return found ? found->AsBall() : nullptr;
  }
  // Absent in a level without an exit gate. (The gate and the boss are named by their
  // objects until those components exist; the content form, an object path, stays.)
  GameObject* Gate() const { return gate.Get(); }
  // Absent in an ordinary level.
  GameObject* Boss() const { return boss.Get(); }
  // The camera's right limit, in world units.
  float RightBoundary() const { return rightBoundary; }

  // Level authoring only.
  void SetLevelMap(int32_t value) { levelMap = value; }
  void SetBall(IMapBall* value) { ball = value; }
  void SetGate(GameObject* value) { gate = value; }
  void SetBoss(GameObject* value) { boss = value; }
  void SetRightBound(float value) { rightBoundary = value; }
  void SetTheme(::Theme value) { theme = value; }
  void UpLevelMap() { ++levelMap; }
  void DownLevelMap() { --levelMap; }

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("theme", &Map::theme);
    f.Add("levelMap", &Map::levelMap);
    f.Add("ball", &Map::ball);
    f.Add("gate", &Map::gate);
    f.Add("boss", &Map::boss);
    f.Add("rightBoundary", &Map::rightBoundary);
  }

 private:
  ::Theme theme = ::Theme::GrassField;
  int32_t levelMap = 0;
  Ref<IMapBall> ball;
  Ref<GameObject> gate;
  Ref<GameObject> boss;
  float rightBoundary = 0.f;
};
