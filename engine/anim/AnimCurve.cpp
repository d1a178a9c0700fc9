/*
 * Maps progress from 0 to 1 onto an eased value, and reads such curves from JSON. Evaluate finds
 * the Bezier parameter whose x equals the progress, then returns the y there. Read reports bad
 * input and hands back a default curve, so the caller still has one to evaluate.
 */
#include "engine/anim/AnimCurve.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/content/ComponentType.h"

namespace {
// One coordinate of a cubic with its ends fixed at 0 and 1, which is why only two controls are
// passed. With p1 0, p2 1 and u 0.5 it gives 0.375 + 0.125 = 0.5.
float Bezier1D(float p1, float p2, float u) {
  float inv = 1.f - u;
  return 3.f * inv * inv * u * p1 + 3.f * inv * u * u * p2 + u * u * u;
}
}  // namespace

float AnimCurve::Evaluate(float t) const {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (kind) {
    case Kind::Linear: return t;
    // Holds the start value; the check above makes the jump to 1 when t reaches 1.
    case Kind::Stepped: return 0.f;
    case Kind::Bezier: {
      // x(u) is monotonic because both control x lie in 0..1: bisection always converges,
      // and 24 halvings are far below what a frame can show.
      float lo = 0.f, hi = 1.f, u = t;
      for (int i = 0; i < 24; ++i) {
        u = 0.5f * (lo + hi);
        if (Bezier1D(cx1, cx2, u) < t) lo = u;
        else hi = u;
      }
      // For easeIn at t 0.5 the search ends near u 0.374, giving about 0.315: a slow start.
      return Bezier1D(cy1, cy2, u);
    }
  }
  return t;
}

AnimCurve AnimCurve::Read(const nlohmann::json& value, FieldReader& reader) {
  AnimCurve c;
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s == "linear") return c;
    if (s == "stepped") {
      c.kind = Kind::Stepped;
      return c;
    }
    c.kind = Kind::Bezier;
    if (s == "smooth") {
      c.cx1 = 0.42f, c.cy1 = 0.f, c.cx2 = 0.58f, c.cy2 = 1.f;
      return c;
    }
    if (s == "easeIn") {
      c.cx1 = 0.42f, c.cy1 = 0.f, c.cx2 = 1.f, c.cy2 = 1.f;
      return c;
    }
    if (s == "easeOut") {
      c.cx1 = 0.f, c.cy1 = 0.f, c.cx2 = 0.58f, c.cy2 = 1.f;
      return c;
    }
    reader.Error("unknown curve \"" + s + "\" (linear, stepped, smooth, easeIn, easeOut or [cx1, cy1, cx2, cy2])");
    // A fresh curve, because c is already marked as Bezier by now.
    return AnimCurve{};
  }
  if (value.is_array() && value.size() == 4) {
    float n[4];
    for (size_t i = 0; i < 4; ++i) {
      // Checked first because get<float> throws on a value such as a string.
      if (!value[i].is_number()) {
        reader.Error("curve control points must be numbers");
        return AnimCurve{};
      }
      n[i] = value[i].get<float>();
    }
    // Only x is limited, as the search needs; y may leave 0..1, so a curve can overshoot.
    if (n[0] < 0.f || n[0] > 1.f || n[2] < 0.f || n[2] > 1.f) {
      reader.Error("curve control points need x between 0 and 1");
      return AnimCurve{};
    }
    c.kind = Kind::Bezier;
    c.cx1 = n[0], c.cy1 = n[1], c.cx2 = n[2], c.cy2 = n[3];
    return c;
  }
  reader.Error("expected a curve name or [cx1, cy1, cx2, cy2], got " + JsonTypeName(value));
  return c;
}
