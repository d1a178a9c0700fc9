#pragma once
// How a keyed value moves from one key to the next. Written on the earlier key:
//   "curve": "linear" (default) | "stepped" (holds until the next key) | "smooth" (eases in
//   and out) | "easeIn" | "easeOut" | [cx1, cy1, cx2, cy2] (a cubic bezier from (0,0) to
//   (1,1), like a CSS timing function).
#include <nlohmann/json_fwd.hpp>

class FieldReader;

struct AnimCurve {
  enum class Kind { Linear, Stepped, Bezier };
  Kind kind = Kind::Linear;
  float cx1 = 0.f, cy1 = 0.f, cx2 = 1.f, cy2 = 1.f;

  // Eased fraction of the way between two keys for a linear fraction t in 0..1.
  float Evaluate(float t) const;

  // Reads a "curve" value; reports a bad one through the reader and leaves it linear.
  static AnimCurve Read(const nlohmann::json& value, FieldReader& reader);
};
