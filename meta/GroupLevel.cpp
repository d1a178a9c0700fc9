/*
 * Shows a level on the button in the given slot, or hides that button when there is no level; a
 * slot without a button is ignored.
 */
#include "meta/GroupLevel.h"

#include "engine/core/GameObject.h"
#include "meta/LevelShow.h"

RQ_REGISTER_COMPONENT(GroupLevel)

void GroupLevel::Show(int inDex, const LevelsTheme::MapFile* map, LevelPage* levelPage) {
  if (inDex < 0 || inDex >= static_cast<int>(lstLevelSHow.size())) return;
  LevelShow* button = lstLevelSHow[inDex].Get();
  if (!button) return;
  button->gameObject()->SetActive(map != nullptr);
  if (map) button->Show(levelPage, *map);
}
