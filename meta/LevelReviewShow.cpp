/*
 * Draws one theme tile from the player's save and turns a press into a change of the listed theme.
 * A theme counts as unlocked when the player data holds a save for it, and the lock cover, the
 * highlight and the press test all rest on that one lookup. A press on an unlocked tile writes
 * GameManager::CurTheme before it tells the strip, so the strip's handler already finds the new
 * theme there.
 */
#include "meta/LevelReviewShow.h"

#include <string>

#include "core/Extentions.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "meta/levelReview.h"

RQ_REGISTER_COMPONENT(LevelReviewShow)

namespace {
const ThemeSave* SaveOf(Theme theme) {
  DataManager* data = DataManager::Instance();
  return data ? data->PlayerData().GetThemeSaveByTheme(theme) : nullptr;
}
}  // namespace

void LevelReviewShow::Awake() {
  if (Button* b = btn_Select.Get()) b->onClick.AddListener([this] { OnSelect(true); });
}

void LevelReviewShow::Init(levelReview* strip) { lvlReview = strip; }

bool LevelReviewShow::IsUnlocked() const { return SaveOf(theme) != nullptr; }

void LevelReviewShow::Show() {
  const ThemeSave* save = SaveOf(theme);
  Extentions::SetActive(objLock.Get(), save == nullptr);
  DataManager* data = DataManager::Instance();
  const int amount = data ? data->GetLvlDataByTheme(theme).AmountLevel() : 0;
  if (Text* t = txtLevel.Get()) t->SetText(std::to_string(save ? save->Level : 0) + "/" + std::to_string(amount));
  const GameManager* flow = GameManager::Instance();
  Extentions::SetActive(bg_Select.Get(), save && flow && flow->CurTheme == theme);
}

void LevelReviewShow::OnSelect(bool OnSelect) {
  Extentions::SetActive(bg_Select.Get(), OnSelect);
  if (!OnSelect) return;
  if (IsUnlocked()) {
    if (GameManager* flow = GameManager::Instance()) flow->CurTheme = theme;
    if (levelReview* strip = lvlReview.Get()) strip->OnSelect(this);
    return;
  }
  // The highlight was lit above before the lock test, so a refused press has to put it out again.
  Extentions::SetActive(bg_Select.Get(), false);
  TextNotify::ShowIfAny(Localization::Get("Theme not opened yet"));
}
