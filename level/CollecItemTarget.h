#pragma once
// The counter end of a collectible flight: each landing icon plays the counter's sound and
// gives it a short bump.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class CollecItemTarget : public Component {
  RQ_COMPONENT(CollecItemTarget)

 public:
  static constexpr float kBumpScale = 1.2f;
  static constexpr float kBumpSeconds = 0.1f;

  // The sound manager's tag of the landing sound ("GetCoin").
  std::string soundType;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("soundType", &CollecItemTarget::soundType);
  }

  void GetItemCollection();
  // Landings so far.
  int Collected() const { return collected; }

  void OnDisable() override;

 private:
  TweenHandle tween;
  int collected = 0;
};
