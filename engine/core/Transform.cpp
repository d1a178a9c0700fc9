/*
 * Turns local position, Euler angles and scale into a cached world matrix and keeps the parent and
 * child links in step. Setters write the local values and call MarkDirty, which flags the whole
 * subtree; World() then rebuilds a matrix only when it is asked for, pulling in the ancestors
 * first. Position, scale and direction queries read that matrix, while world angles are summed
 * along the parent chain. SetParent also hands the object's new scene and active state on to the
 * World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // A scale of 0 on an axis makes the determinant 0, and dividing by it would give infinities, so
  // only the translation is undone then.
  if (std::fabs(det) < 1e-12f) return {1.f, 0.f, 0.f, 1.f, -tx, -ty};
  const float inv = 1.f / det;
  Affine2 r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The offset goes through the inverted 2x2 part and is negated, so that applying the result to
  // (tx, ty) gives (0, 0).
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

namespace {
// Local matrix: translation * projected rotation (z, then x, then y applied first) * scale.
Affine2 LocalMatrix(Vector3 pos, Vector3 euler, Vector3 scale) {
  const float rx = euler.x * Mathf::Deg2Rad, ry = euler.y * Mathf::Deg2Rad, rz = euler.z * Mathf::Deg2Rad;
  const float cz = std::cos(rz), sz = std::sin(rz);
  Affine2 m;
  // With no tilt about x or y the general formula below comes down to this, so four sines and
  // cosines are saved.
  if (euler.x == 0.f && euler.y == 0.f) {
    m.a = cz * scale.x;
    m.b = sz * scale.x;
    m.c = -sz * scale.y;
    m.d = cz * scale.y;
  } else {
    // Top-left 2x2 of Rz * Rx * Ry: what an orthographic view of the rotated object shows.
    const float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    // With y at 180 and the other angles 0, cy is -1 and sx is 0, so m00 is -1 and m11 is 1: the
    // object is mirrored left to right.
    const float m00 = cz * cy - sz * sx * sy;
    const float m01 = -sz * cx;
    const float m10 = sz * cy + cz * sx * sy;
    const float m11 = cz * cx;
    m.a = m00 * scale.x;
    m.b = m10 * scale.x;
    m.c = m01 * scale.y;
    m.d = m11 * scale.y;
  }
  m.tx = pos.x;
  m.ty = pos.y;
  return m;
}
}  // namespace

const Affine2& Transform::World() const {
  if (dirty) {
    const Affine2 local = LocalMatrix(localPos, localEuler, localScl);
    if (parentTransform) {
      // The parent's World() has to run before its worldZ is read, since that call is what brings
      // worldZ up to date.
      world = parentTransform->World() * local;
      worldZ = parentTransform->worldZ + localPos.z;
    } else {
      world = local;
      worldZ = localPos.z;
    }
    dirty = false;
  }
  return world;
}

uint64_t Transform::Version() const { return version; }

// Goes through the whole subtree even where it is dirty already, because Version() must grow for
// every descendant on each change.
void Transform::MarkDirty() {
  dirty = true;
  ++version;
  for (Transform* c : children) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPos = p;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(Vector3 e) {
  localEuler = e;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScl = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  const Affine2& w = World();
  return {w.tx, w.ty, worldZ};
}

void Transform::SetPosition(Vector3 p) {
  if (parentTransform) {
    // Under a parent at x = 10 with scale 2 and no rotation, a world x of 14 becomes a local x of
    // 2. Depth is only offset by the parent, never scaled.
    Vector2 local = parentTransform->World().Inverse().Apply(p.xy());
    parentTransform->World();
    localPos = {local.x, local.y, p.z - parentTransform->worldZ};
  } else {
    localPos = p;
  }
  MarkDirty();
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler;
  for (Transform* p = parentTransform; p; p = p->parentTransform) e += p->localEuler;
  return e;
}

void Transform::SetEulerAngles(Vector3 e) {
  Vector3 parentE = parentTransform ? parentTransform->eulerAngles() : Vector3{};
  localEuler = e - parentE;
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  const Affine2& w = World();
  float sx = std::sqrt(w.a * w.a + w.b * w.b);
  float sy = std::sqrt(w.c * w.c + w.d * w.d);
  // A negative determinant means the matrix mirrors, but not along which axis, so the sign is put
  // on x.
  if (w.a * w.d - w.b * w.c < 0.f) sx = -sx;
  float sz = localScl.z;
  for (Transform* p = parentTransform; p; p = p->parentTransform) sz *= p->localScl.z;
  return {sx, sy, sz};
}

Vector2 Transform::right() const { return World().ApplyVector({1.f, 0.f}).Normalized(); }
Vector2 Transform::up() const { return World().ApplyVector({0.f, 1.f}).Normalized(); }
Vector2 Transform::TransformDirection(Vector2 local) const {
  const Affine2& w = World();
  // Direction only: rotation without scale.
  const float angle = std::atan2(w.b, w.a);
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * local.x - s * local.y, s * local.x + c * local.y};
}

void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children.begin(), children.end(), child);
  if (it != children.end()) children.erase(it);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parentTransform)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parentTransform) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world values must be read before the links change, as they depend on the old parent.
  const Vector3 worldPos = position();
  const Vector3 worldEuler = eulerAngles();
  const Vector3 worldScale = lossyScale();
  if (parentTransform) parentTransform->RemoveChild(this);
  parentTransform = newParent;
  if (newParent) newParent->children.push_back(this);
  ++hierarchySerial;
  if (worldPositionStays) {
    if (newParent) {
      const Vector3 ps = newParent->lossyScale();
      // A parent scale of 0 cannot be divided out, so the world scale is used as the local one on
      // that axis.
      localScl = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
      localEuler = worldEuler - newParent->eulerAngles();
      dirty = true;
      SetPosition(worldPos);
    } else {
      localScl = worldScale;
      localEuler = worldEuler;
      localPos = worldPos;
    }
  }
  MarkDirty();
  GameObject* go = gameObject();
  if (go) {
    // The subtree joins the scene of its new parent; an object that becomes a root keeps the scene
    // it had.
    if (newParent) World::Get().SetSceneOfTree(go, newParent->gameObject()->scene());
    World::Get().OnActiveChanged(go, newParent ? newParent->gameObject()->activeInHierarchy() : true);
  }
}

// An empty path gives this transform itself, and empty or "." parts are skipped, so "A//B" equals
// "A/B". The first sibling with a matching name wins, active or not.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children)
      if (c->gameObject() && c->gameObject()->name == part && !c->gameObject()->IsDestroyRequested()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parentTransform) return 0;
  const auto& sib = parentTransform->children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts after this transform is taken out: in A, B, C, moving A to 1 gives B, A, C.
// Indices out of range are clamped, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
  if (!parentTransform) return;
  auto& sib = parentTransform->children;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parentTransform) t = t->parentTransform;
  return t;
}

std::string Transform::Path() const {
  std::string out = gameObject() ? gameObject()->name : std::string();
  for (const Transform* p = parentTransform; p; p = p->parentTransform)
    out = (p->gameObject() ? p->gameObject()->name : std::string()) + "/" + out;
  return out;
}
