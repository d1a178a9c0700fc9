#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
// Rotation is kept as Euler angles in degrees. The 2D world sees the projection of the
// 3D rotation onto the screen plane, so a rotation of 180 about y mirrors an object
// horizontally, as an orthographic camera would show it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// 2D affine matrix: [a c tx; b d ty].
struct Affine2 {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;
};

class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPos; }
  void SetLocalPosition(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler; }
  void SetLocalEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScl; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Vector3 eulerAngles() const;  // sum of the chain's angles (exact for the 2D z rotation)
  void SetEulerAngles(Vector3 e);
  // World rotation about z in degrees.
  float rotationZ() const { return eulerAngles().z; }
  Vector3 lossyScale() const;

  Vector2 right() const;  // world direction of local +x
  Vector2 up() const;  // world direction of local +y
  Vector2 TransformPoint(Vector2 local) const { return World().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return World().Inverse().Apply(world); }
  Vector2 TransformDirection(Vector2 local) const;

  Transform* parent() const { return parentTransform; }
  // Keeps the world position, rotation and scale by default, like re-parenting in an editor.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children; }
  // Finds a descendant by a slash-separated path of names ("Elevator/Top").
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();  // drawn last among its siblings (brought to the front)
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* root();
  // "Root/Child/Grandchild": where the object sits, for messages and click scripts.
  std::string Path() const;

  const Affine2& World() const;
  // Bumped on every change of this transform or of any ancestor; physics reads it to know
  // when a body was moved from outside the simulation.
  uint64_t Version() const;
  // Counts every change of any Transform's parent: what depends only on the shape of the
  // hierarchy (which body an object rides on) is worked out again only when it moves on.
  static uint64_t HierarchySerial() { return hierarchySerial; }

 private:
  friend class World;
  friend class GameObject;
  void MarkDirty();
  void RemoveChild(Transform* child);

  Vector3 localPos;
  Vector3 localEuler;
  Vector3 localScl{1.f, 1.f, 1.f};
  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
  mutable Affine2 world;
  mutable float worldZ = 0.f;
  mutable bool dirty = true;
  uint64_t version = 1;
  static inline uint64_t hierarchySerial = 0;
};
