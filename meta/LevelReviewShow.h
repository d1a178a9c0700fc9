#pragma once
// One theme tile of the level map: the theme's picture, its progress ("12/30"), a lock
// cover while the theme is locked and a highlight on the theme being listed. A locked
// tile answers with the "Theme not opened yet" notice.
//
// Content: "theme", "bg_Select", "objLock", "txtLevel", "btn_Select".
#include "data/Theme.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Button;
class GameObject;
class Text;
class levelReview;

class LevelReviewShow : public Component {
  RQ_COMPONENT(LevelReviewShow)

 public:
  ::Theme theme = ::Theme::GrassField;
  Ref<GameObject> bg_Select;
  Ref<GameObject> objLock;
  Ref<Text> txtLevel;
  Ref<Button> btn_Select;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("theme", &LevelReviewShow::theme);
    f.Add("bg_Select", &LevelReviewShow::bg_Select);
    f.Add("objLock", &LevelReviewShow::objLock);
    f.Add("txtLevel", &LevelReviewShow::txtLevel);
    f.Add("btn_Select", &LevelReviewShow::btn_Select);
  }

  bool IsUnlocked() const;

  void Init(levelReview* strip);
  void Show();
  void OnSelect(bool OnSelect);

  void Awake() override;

 private:
  Ref<levelReview> lvlReview;
};
