#pragma once
// A row of parallel rays looking along `direction`, side by side across it, recast every
// frame. Each ray reports the object it hit (an enemy's view of the ball, for example).
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BunchRayCast : public Component {
  RQ_COMPONENT(BunchRayCast)
 public:
  int numberRaycast = 1;
  float distance = 1.f;   // ray length (metres)
  float space = 0.f;      // gap between neighbouring rays (metres)
  Vector2 offset;         // taken off the object's position (world metres)
  Vector2 direction{1.f, 0.f};
  int layerMask = 0;      // bit n = layer n

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("numberRaycast", &BunchRayCast::numberRaycast);
    f.Add("distance", &BunchRayCast::distance);
    f.Add("space", &BunchRayCast::space);
    f.Add("offset", &BunchRayCast::offset);
    f.Add("direction", &BunchRayCast::direction);
    f.Add("layerMask", &BunchRayCast::layerMask);
  }

  // What each ray hit in the latest frame (empty Ref: nothing).
  const std::vector<Ref<GameObject>>& LstObjlook() const { return lstObjLook; }
  Vector2 DirectionNor() const { return direction.Normalized(); }
  // Across the rays; turns with the side `direction` points to.
  Vector2 PerDirectionNor() const;
  Vector2 RayOrigin(int i) const;

  void Cast();
  void Update() override { Cast(); }

 private:
  std::vector<Ref<GameObject>> lstObjLook;
};
