/*
 * Hands the theme of the picked tile to the GameManager and has the level page update its list.
 */
#include "meta/levelReview.h"

#include "level/GameManager.h"
#include "meta/LevelPage.h"
#include "meta/LevelReviewShow.h"

RQ_REGISTER_COMPONENT(levelReview)

void levelReview::Init(LevelPage* page) {
  levelPage = page;
  for (const Ref<LevelReviewShow>& tile : lstShow)
    if (LevelReviewShow* t = tile.Get()) t->Init(this);
}

void levelReview::Show() {
  for (const Ref<LevelReviewShow>& tile : lstShow)
    if (LevelReviewShow* t = tile.Get()) t->Show();
}

void levelReview::OnSelect(LevelReviewShow* tile) {
  // Picking the current tile again must not deselect it.
  if (LevelReviewShow* last = curShow.Get(); last && last != tile) last->OnSelect(false);
  curShow = tile;
  if (!tile) return;
  // Set before UpdateListLevel, so the new theme is in place when the list updates.
  if (GameManager* flow = GameManager::Instance()) flow->CurTheme = tile->theme;
  if (LevelPage* page = levelPage.Get()) page->UpdateListLevel();
}
