#pragma once
// A tutorial hint animation in a level. The layer split of its skeleton is not wanted in
// the level, so the picture in the separator slot is taken out once, when it starts.
#include <string>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class TutorialSp : public Component {
  RQ_COMPONENT(TutorialSp)

 public:
  Ref<SkeletonRenderer> anim;
  // The slot whose picture is removed.
  std::string separatorSlot = "separator";

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anim", &TutorialSp::anim);
    f.Add("separatorSlot", &TutorialSp::separatorSlot);
  }

  void Start() override;
};
