#pragma once
// The level map's strip of theme tiles: one LevelReviewShow per theme. Picking an unlocked
// tile lists its levels.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class LevelPage;
class LevelReviewShow;

class levelReview : public Component {
  RQ_COMPONENT(levelReview)

 public:
  std::vector<Ref<LevelReviewShow>> lstShow;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstShow", &levelReview::lstShow);
  }

  LevelPage* Page() const { return levelPage.Get(); }

  void Init(LevelPage* page);
  void Show();
  void OnSelect(LevelReviewShow* tile);

 private:
  Ref<LevelPage> levelPage;
  Ref<LevelReviewShow> curShow;
};
