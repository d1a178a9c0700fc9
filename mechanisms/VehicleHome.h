#pragma once
// Where a vehicle's moving parts stood when the level started, so that it can be sent back
// there when the ball is revived at a checkpoint. A car, rope car or raft that went on (or
// stopped half-way) after the ball fell off would otherwise leave the revived ball no way
// over. A ball still riding one of the parts is let go first, so it is revived where the
// checkpoint is and not dragged along.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Transform;

class VehicleHome {
 public:
  static constexpr size_t kMaxParts = 4;

  // Records where `part` stands now; null parts and parts past kMaxParts are skipped.
  void Record(Transform* part);
  // Puts every recorded part back, still, and lets go of a ball riding any of them.
  void Return() const;

 private:
  struct Pose {
    Ref<Transform> part;
    Vector3 position;
    Vector3 euler;
  };
  std::array<Pose, kMaxParts> poses{};
  size_t count = 0;
};
