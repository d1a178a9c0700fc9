/*
 * Plain value types and scalar helpers, computed inline with no shared state. A Vector2 converts
 * to a Vector3 with z 0, and xy() drops z again, so both kinds mix in one expression.
 * Interpolation differs by owner: Lerp on the vectors and on Color uses t as given and runs past
 * the ends, while Mathf::Lerp holds t in 0..1. Functions that take or return angles use degrees.
 */
#pragma once
// Small value types of the 2D world: vectors in world units (1 unit = one metre of the
// physics world), colours with components in 0..1, and the float helpers games reach for.
#include <algorithm>
#include <cmath>
#include <cstdint>

struct Vector2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component; use Mathf::Approximately on the components where rounding
  // matters.
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; compare it with a squared distance.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float m = Magnitude();
    // Vectors too short to have a reliable direction give zero instead of a division by almost
    // nothing, so the result is not always of length 1.
    return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Signed angle in degrees from a to b (counter-clockwise positive).
  static float SignedAngle(Vector2 a, Vector2 b) {
    // atan2 of cross and dot product; both scale with the two lengths, so the inputs need not be
    // normalised. From right (1,0) to up (0,1) the cross is 1 and the dot 0, giving 90; swapped,
    // it gives -90.
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 57.29577951f;
  }
  static float Angle(Vector2 a, Vector2 b) { return std::fabs(SignedAngle(a, b)); }
  static constexpr Vector2 zero() { return {0.f, 0.f}; }
  static constexpr Vector2 one() { return {1.f, 1.f}; }
  static constexpr Vector2 up() { return {0.f, 1.f}; }
  static constexpr Vector2 down() { return {0.f, -1.f}; }
  static constexpr Vector2 left() { return {-1.f, 0.f}; }
  static constexpr Vector2 right() { return {1.f, 0.f}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0.f) : x(xValue), y(yValue), z(zValue) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like the 2D games expect

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr Vector2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Divides by 255 so that 255 maps to exactly 1; 51 becomes 0.2.
  static constexpr Color FromRgba8(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
    return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
  }
  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

struct Rect {
  float x = 0.f;  // left
  float y = 0.f;  // bottom in world space, top in screen space: the owner says which
  float width = 0.f;
  float height = 0.f;
  // All four edges count as inside, so a point on the shared edge of two touching rects is in
  // both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero. The range may run downwards: a=10, b=0, v=2.5 gives
// -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// floor, unlike truncation, also wraps negatives upwards: -30 with length 360 gives -30 + 360 =
// 330. Length must be positive. The clamp catches rounding just outside the range, and a tiny
// negative t can still round to length itself.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
// Difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // Wraps to 0..360 first, then takes the short way round: 350 to 10 is -340, wrapped to 20; 10 to
  // 350 is 340, which becomes -20.
  float d = Repeat(target - current, 360.f);
  return d > 180.f ? d - 360.f : d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Lands exactly on the target once it is within reach, so repeated calls never overshoot:
  // towards 10 by 3, 0 becomes 3 and 9 becomes 10. A negative maxDelta moves away.
  return std::fabs(target - current) <= maxDelta ? target : current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000, and never falls below 1e-6, so
  // values near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace Mathf
