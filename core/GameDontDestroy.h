#pragma once
// Marks its object to survive scene changes (the managers object). There is no duplicate
// check: the managers are made once, and their single-instance bases weed out copies.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GameDontDestroy : public Component {
  RQ_COMPONENT(GameDontDestroy)

 public:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};
