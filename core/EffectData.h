#pragma once
// One entry of the effect catalog: its key, the template each shown copy is made from,
// and how long a shown effect stays before it goes back to the pool.
//   { "effectName": "GroundCrack", "effectObject": "effects/ground_crack", "effectDuration": 0.6 }
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"

struct EffectData {
  std::string effectName;
  PrefabRef effectObject;
  float effectDuration = 1.f;  // seconds

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("effectName", &EffectData::effectName);
    f.Add("effectObject", &EffectData::effectObject);
    f.Add("effectDuration", &EffectData::effectDuration);
  }
};
