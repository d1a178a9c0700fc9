/*
 * Binds one level button to a map entry, picks its look by comparing the entry's index in its
 * theme with the number of levels passed there, and starts the level on a press. Show has to come
 * first, since OnSelect does nothing without a stored entry. Indices are zero-based inside a theme
 * and are turned into one number across all themes for the label and for CurLevel.
 */
#include "meta/LevelShow.h"

#include <string>

#include "core/DisplayObjects.h"
#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "meta/LevelPage.h"

RQ_REGISTER_COMPONENT(LevelShow)

namespace {
// Levels passed in the theme, -1 for a locked theme (so no level of it counts as open).
int PassedIn(Theme theme) {
  DataManager* data = DataManager::Instance();
  const ThemeSave* save = data ? data->PlayerData().GetThemeSaveByTheme(theme) : nullptr;
  return save ? save->Level : -1;
}
}  // namespace

void LevelShow::Awake() {
  // Cells are copies of the template; each copy wires its own button.
  if (Button* b = btn_Select.Get()) b->onClick.AddListener([this] { OnSelect(true); });
}

void LevelShow::Show(LevelPage* page, const LevelsTheme::MapFile& map) {
  levelPage = page;
  curMap = map;
  // If kLevelsPerTheme were 30, entry 4 of the theme with value 2 would give 4 + 30 * 2 = 64, and
  // the label would read 65.
  const int global = map.levelMap + GameManager::kLevelsPerTheme * static_cast<int>(map.theme);
  if (Text* t = txtLevel.Get()) t->SetText(std::to_string(global + 1));
  Extentions::SetActive(objSelect.Get(), false);
  const GameManager* flow = GameManager::Instance();
  const int passed = PassedIn(map.theme);
  // With 5 levels passed, indices 0 to 4 take the passed look, index 5 is the one to play and 6
  // onwards are locked. A locked theme reports -1, which no index from 0 up can equal or fall
  // below.
  if (map.levelMap == passed && flow && map.theme == flow->CurTheme) {
    SetUpDoing();
    Extentions::SetActive(objSelect.Get(), true);
  } else if (map.levelMap < passed) {
    SetPass();
  } else {
    SetUpLock();
  }
}

void LevelShow::ShowStatus() {
  const bool boss = curMap && curMap->boss;
  if (DisplayObjects* d = mid_Status.Get()) d->Active({boss ? 2 : 0});
  if (!boss)
    if (Text* t = txtLevel.Get()) t->color = kNumberColor;
}

void LevelShow::SetUpDoing() {
  state = State::Doing;
  if (DisplayObjects* d = bot_BG.Get()) d->Active({2});
  ShowStatus();
  if (DisplayObjects* d = top_Tick.Get()) d->ActiveAll(false);
}

void LevelShow::SetPass() {
  state = State::Pass;
  if (DisplayObjects* d = bot_BG.Get()) d->Active({2});
  ShowStatus();
  if (DisplayObjects* d = top_Tick.Get()) d->Active({1});
}

void LevelShow::SetUpLock() {
  state = State::Lock;
  if (DisplayObjects* d = bot_BG.Get()) d->Active({0});
  ShowStatus();
  if (DisplayObjects* d = top_Tick.Get()) d->Active({0});
}

void LevelShow::OnSelect(bool) {
  GameManager* flow = GameManager::Instance();
  if (!flow || !curMap) return;
  if (PassedIn(flow->CurTheme) < curMap->levelMap) return;  // locked
  flow->CurLevel = curMap->levelMap + GameManager::kLevelsPerTheme * static_cast<int>(curMap->theme);
  flow->StartGameLevel();
}
