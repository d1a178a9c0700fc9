#pragma once
// One cell of the level map's list: two level buttons, for two consecutive levels.
#include <vector>

#include "data/LevelsTheme.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class LevelPage;
class LevelShow;

class GroupLevel : public Component {
  RQ_COMPONENT(GroupLevel)

 public:
  std::vector<Ref<LevelShow>> lstLevelSHow;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstLevelSHow", &GroupLevel::lstLevelSHow);
  }

  // Without a level (past the end of the theme) the slot's button is hidden.
  void Show(int inDex, const LevelsTheme::MapFile* map, LevelPage* levelPage);
};
