/*
 * Steers the camera next to it once per late update. Step ages the target blends, eases
 * followPosition towards TargetsMidPoint, lets a running pan replace the resulting centre, clamps
 * it and writes the transform; shakes go only into the camera's view offset. followPosition lives
 * on between steps, apart from the transform, and writtenVersion tells the controller's own writes
 * from moves made by others. The zoom has to be set before clamping, because ClampToBounds reads
 * the visible size from the camera.
 */
#include "engine/render/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

RQ_REGISTER_COMPONENT(CameraController)

namespace {
constexpr size_t kMaxShakes = 8;
constexpr float kTwoPi = 2.f * Mathf::PI;

// Share of a gap to close in dt seconds. The exponential makes the result independent of the frame
// rate: with smoothness 0.15, one step of 0.15 s closes 63%, and so do two steps of 0.075 s. A dt
// of 0 closes nothing, unless the smoothness is 0, which snaps.
float SmoothFactor(float smoothness, float dt) {
  if (smoothness <= 0.f) return 1.f;
  return 1.f - std::exp(-dt / smoothness);
}
}  // namespace

// Every curve runs from 0 to 1, and times outside that range stick to the ends. Halfway, EaseIn
// gives 0.25, EaseOut 0.75, and Linear and EaseInOut 0.5.
float CameraController::Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return t * t;
    case Ease::EaseOut:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::EaseInOut:
      return t * t * (3.f - 2.f * t);
  }
  // Reached only by a number that is not one of the enumerators; it then moves linearly.
  return t;
}

CameraController::CameraController() {
  ShakePreset quake;
  quake.name = "Earthquake";
  quake.strength = {0.35f, 0.35f};
  quake.duration = 0.6f;
  quake.frequency = 18.f;
  shakePresets.push_back(quake);
  const char* names[] = {"sky", "cloud", "middle", "near"};
  for (const char* n : names) {
    BackgroundLayer layer;
    layer.name = n;
    backgrounds.push_back(layer);
  }
  backgrounds[0].repeatY = true;  // the sky fills the whole view
  // Shake never lets the list grow past this, so starting a shake does not reallocate it.
  shakes.reserve(kMaxShakes);
}

Camera* CameraController::CameraComponent() const { return GetComponent<Camera>(); }

// Adopts a position someone else gave the camera (level reload, a script).
void CameraController::SyncFromTransform() {
  // Versions are compared rather than positions because during a pan the transform rightly differs
  // from followPosition.
  Transform* t = transform();
  if (!hasFollowPosition || t->Version() != writtenVersion) {
    followPosition = t->position().xy();
    hasFollowPosition = true;
    writtenVersion = t->Version();
  }
}

void CameraController::AddCameraTarget(Transform* target, float influenceH, float influenceV, float blendDuration,
                                       Vector2 offset) {
  if (!target) return;
  // Adding a target again updates its entry instead of doubling its pull. The present share is
  // kept, so a target that was fading out turns round smoothly: at share 0.4 with a blend of 2 s
  // the rate is 0.5 per second, and it is full again after 1.2 s.
  for (Target& existing : targets) {
    if (existing.target == target) {
      existing.influenceH = influenceH;
      existing.influenceV = influenceV;
      existing.offset = offset;
      existing.blendRate = blendDuration > 0.f ? 1.f / blendDuration : 0.f;
      if (blendDuration <= 0.f) existing.blend = 1.f;
      return;
    }
  }
  Target t;
  t.target = target;
  t.influenceH = influenceH;
  t.influenceV = influenceV;
  t.offset = offset;
  t.blend = blendDuration > 0.f ? 0.f : 1.f;
  t.blendRate = blendDuration > 0.f ? 1.f / blendDuration : 0.f;
  targets.push_back(t);
}

void CameraController::RemoveCameraTarget(Transform* target, float blendDuration) {
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].target != target) continue;
    if (blendDuration <= 0.f) {
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // Only the direction of the blend changes here; Step erases the entry once its share reaches
      // 0. A target at half share is therefore gone in half of blendDuration.
      targets[i].blendRate = -1.f / blendDuration;
    }
    return;
  }
}

void CameraController::RemoveAllCameraTargets(float blendDuration) {
  if (blendDuration <= 0.f) {
    targets.clear();
    return;
  }
  for (Target& t : targets) t.blendRate = -1.f / blendDuration;
}

// Weighted average per axis, each weight being influence times blend. Targets at x 0 and 10 with
// weights 1 and 3 meet at 7.5. Negative influences count as 0, and targets that no longer exist
// are passed over.
Vector2 CameraController::TargetsMidPoint() const {
  Vector2 sum, weight;
  for (const Target& t : targets) {
    Transform* tr = t.target.Get();
    if (!tr) continue;
    const Vector2 p = tr->position().xy() + t.offset;
    const float wh = std::max(0.f, t.influenceH) * t.blend, wv = std::max(0.f, t.influenceV) * t.blend;
    sum.x += p.x * wh;
    sum.y += p.y * wv;
    weight.x += wh;
    weight.y += wv;
  }
  const Vector2 own = hasFollowPosition ? followPosition : transform()->position().xy();
  Vector2 mid = own;
  // An axis whose targets pull with less than full weight stays partly where it is, so a
  // target blending in eases the camera over instead of jumping.
  if (weight.x > 1e-6f) {
    // Dividing by the weight gives the full target position however small the weight is, so the
    // share scales the pull back down: a lone target at x 10 with weight 0.25 moves a camera at 0
    // only to 2.5. Weights above 1 in total do not overshoot.
    const float share = std::min(1.f, weight.x);
    mid.x = own.x + (sum.x / weight.x + overallOffset.x - own.x) * share;
  }
  if (weight.y > 1e-6f) {
    const float share = std::min(1.f, weight.y);
    mid.y = own.y + (sum.y / weight.y + overallOffset.y - own.y) * share;
  }
  return mid;
}

void CameraController::CenterOnTargets() {
  SyncFromTransform();
  followPosition = ClampToBounds(TargetsMidPoint());
  Transform* t = transform();
  const Vector3 p = t->position();
  t->SetPosition({followPosition.x, followPosition.y, p.z});
  // Recorded so that the next SyncFromTransform does not take this write for an outside move.
  writtenVersion = t->Version();
}

// Limits the centre so that the view's edges, not just its middle, stay inside. With bounds -10
// and 10 and a half width of 4, the centre may range from -6 to 6. Without a Camera the half sizes
// are 0 and the centre itself is clamped.
Vector2 CameraController::ClampToBounds(Vector2 c) const {
  Camera* cam = CameraComponent();
  const float hh = cam ? cam->VisibleHalfHeight() : 0.f;
  const float hw = cam ? cam->VisibleHalfWidth() : 0.f;
  auto clampAxis = [](float v, bool useLo, float lo, bool useHi, float hi, float half) {
    if (useLo && useHi) {
      // A view as wide as the bounds or wider would make the two limits cross: a half width of 12
      // would ask for at least 2 and at most -2. The middle is used instead.
      if (hi - lo <= 2.f * half) return (lo + hi) * 0.5f;
      return Mathf::Clamp(v, lo + half, hi - half);
    }
    if (useLo) return std::max(v, lo + half);
    if (useHi) return std::min(v, hi - half);
    return v;
  };
  return {clampAxis(c.x, useLeftBoundary, leftBoundary, useRightBoundary, rightBoundary, hw),
          clampAxis(c.y, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary, hh)};
}

bool CameraController::Shake(const std::string& presetName) {
  for (const ShakePreset& p : shakePresets) {
    if (p.name == presetName) {
      Shake(p.strength, p.duration, p.frequency, p.ignoreTimeScale);
      return true;
    }
  }
  Log::ErrorF("camera \"{}\": no shake preset named \"{}\"", gameObject()->name, presetName);
  return false;
}

void CameraController::Shake(Vector2 strength, float duration, float frequency, bool ignoreTimeScale) {
  // Also keeps the division by duration in StepShakes away from zero.
  if (duration <= 0.f) return;
  std::uniform_real_distribution<float> phaseDist(0.f, kTwoPi);
  ActiveShake s{};
  s.strength = {std::fabs(strength.x), std::fabs(strength.y)};
  s.duration = duration;
  s.frequency = std::max(0.f, frequency);
  s.realTime = ignoreTimeScale;
  s.time = 0.f;
  // Random starting phases keep shakes that overlap from swinging in step.
  s.phaseX = phaseDist(random);
  s.phaseY = phaseDist(random);
  s.phaseX2 = phaseDist(random);
  s.phaseY2 = phaseDist(random);
  if (shakes.size() >= kMaxShakes) shakes.erase(shakes.begin());  // the oldest is nearly done
  shakes.push_back(s);
}

void CameraController::StopShaking() {
  shakes.clear();
  shakeOffset = {};
  // Cleared here as well, since otherwise the camera would keep the last offset until the next
  // Step.
  if (Camera* cam = CameraComponent()) cam->SetViewOffset({});
}

// Ages each shake on its own clock and adds up the displacements. The strength limit holds per
// shake, so several at once can push further than any one of them.
void CameraController::StepShakes(float dt, float unscaledDt) {
  Vector2 total;
  for (size_t i = 0; i < shakes.size();) {
    ActiveShake& s = shakes[i];
    s.time += s.realTime ? unscaledDt : dt;
    if (s.time >= s.duration) {
      shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
      // The next shake has moved into slot i, so i must not advance.
      continue;
    }
    const float left = 1.f - s.time / s.duration;
    // Squaring makes the shake die away quickly at first and gently at the end: halfway through, a
    // quarter of the strength is left.
    const float envelope = left * left;
    const float w = kTwoPi * s.frequency * s.time;
    // Two unrelated waves per axis (weights add up to 1): no visible rhythm, never past strength.
    const float nx = 0.65f * std::sin(w + s.phaseX) + 0.35f * std::sin(1.71f * w + s.phaseX2);
    // The factors differ from those of x so that the view does not just slide along a diagonal.
    const float ny = 0.65f * std::sin(1.13f * w + s.phaseY) + 0.35f * std::sin(1.93f * w + s.phaseY2);
    total.x += s.strength.x * envelope * nx;
    total.y += s.strength.y * envelope * ny;
    ++i;
  }
  shakeOffset = total;
}

// The same target may be queued more than once, for instance to come back to it. Playing does not
// empty the list, so PlayCinematic can run it again.
void CameraController::AddCinematicTarget(Transform* target, float easeInDuration, float holdDuration, float zoom,
                                          Ease ease) {
  if (!target) return;
  CinematicTarget c;
  c.target = target;
  c.easeInDuration = easeInDuration;
  c.holdDuration = holdDuration;
  c.zoom = zoom;
  c.ease = ease;
  cinematicTargets.push_back(c);
}

void CameraController::RemoveCinematicTarget(Transform* target) {
  for (size_t i = 0; i < cinematicTargets.size(); ++i) {
    if (cinematicTargets[i].target == target) {
      cinematicTargets.erase(cinematicTargets.begin() + static_cast<std::ptrdiff_t>(i));
      // Later entries move down by one. Without this, removing entry 0 while entry 2 is shown
      // would leave the index on the old entry 3.
      if (phase != Phase::Idle && static_cast<int>(i) < cinematicIndex) --cinematicIndex;
      return;
    }
  }
}

void CameraController::PlayCinematic() {
  // Comes first so that an outside move of the camera is adopted before the pan starts from there.
  SyncFromTransform();
  if (cinematicTargets.empty()) return;
  Camera* cam = CameraComponent();
  phase = Phase::Travel;
  cinematicIndex = 0;
  phaseTime = 0.f;
  phaseFrom = transform()->position().xy();  // from wherever the view is, even mid-pan
  phaseFromZoom = cam ? cam->zoom() : 1.f;
  // If none of the targets exists any more, Return starts from these values, so they must be valid
  // before the first step.
  lastCinematicPosition = phaseFrom;
  lastCinematicZoom = phaseFromZoom;
}

void CameraController::StopCinematic() {
  if (phase == Phase::Idle) return;
  phase = Phase::Idle;
  if (Camera* cam = CameraComponent()) cam->SetZoom(1.f);
  // followPosition went on following during the pan; without this copy the next Step would jump
  // the view back to it.
  followPosition = transform()->position().xy();
}

// Finds the next cinematic target still alive from cinematicIndex on.
bool CameraController::NextCinematicTarget(Vector2& pos, float& zoom) {
  while (cinematicIndex < static_cast<int>(cinematicTargets.size())) {
    const CinematicTarget& c = cinematicTargets[static_cast<size_t>(cinematicIndex)];
    if (Transform* t = c.target.Get()) {
      pos = t->position().xy();
      // A zoom of zero or below counts as the usual 1.
      zoom = c.zoom > 1e-3f ? c.zoom : 1.f;
      return true;
    }
    ++cinematicIndex;  // gone: skip it
  }
  return false;
}

// On entry `center` is where following is; a running pan replaces it. Time is carried across
// phases so that slow frames do not stretch the pan: 0.95 s into a 1 s travel, a dt of 0.2 leaves
// 0.15 for holding, and after a hold of 0.1 the last 0.05 goes to the next travel. Each target
// takes two passes, so when more than 32 without any duration follow each other, the rest wait for
// the next step.
void CameraController::StepCinematic(float dt, Vector2& center, float& zoom) {
  // A bounded loop: each pass either returns or moves to a later phase or target.
  for (int guard = 0; guard < 64; ++guard) {
    switch (phase) {
      case Phase::Idle:
        return;
      case Phase::Travel:
      case Phase::Hold: {
        Vector2 pos;
        float z = 1.f;
        if (!NextCinematicTarget(pos, z)) {
          phase = Phase::Return;
          phaseTime = 0.f;
          // Starts from what was last shown, since the target it belonged to may be gone.
          phaseFrom = lastCinematicPosition;
          phaseFromZoom = lastCinematicZoom;
          continue;
        }
        const CinematicTarget& c = cinematicTargets[static_cast<size_t>(cinematicIndex)];
        // Remembered for Return, which uses it when cinematicEndDuration is negative.
        lastEaseIn = c.easeInDuration;
        if (phase == Phase::Travel) {
          phaseTime += dt;
          dt = 0.f;
          // The target's position is read afresh in each step, so a moving target is still met
          // exactly when k reaches 1. Without a travel time k is 1 at once.
          const float k = c.easeInDuration > 0.f ? Evaluate(c.ease, phaseTime / c.easeInDuration) : 1.f;
          center = Vector2::Lerp(phaseFrom, pos, k);
          zoom = Mathf::LerpUnclamped(phaseFromZoom, z, k);
          lastCinematicPosition = center;
          lastCinematicZoom = zoom;
          if (phaseTime < c.easeInDuration) return;
          dt = phaseTime - std::max(0.f, c.easeInDuration);  // time left over goes on holding
          phase = Phase::Hold;
          phaseTime = 0.f;
          continue;
        }
        phaseTime += dt;
        dt = 0.f;
        center = pos;
        zoom = z;
        lastCinematicPosition = pos;
        lastCinematicZoom = z;
        if (phaseTime < c.holdDuration) return;
        dt = phaseTime - std::max(0.f, c.holdDuration);
        ++cinematicIndex;
        phase = Phase::Travel;
        phaseTime = 0.f;
        // The next travel begins where this hold ended, in both position and zoom.
        phaseFrom = pos;
        phaseFromZoom = z;
        continue;
      }
      case Phase::Return: {
        phaseTime += dt;
        dt = 0.f;
        const float d = cinematicEndDuration >= 0.f ? cinematicEndDuration : lastEaseIn;
        const float k = d > 0.f ? Evaluate(cinematicEndEase, phaseTime / d) : 1.f;
        // Blending towards the live follow position means that the view is already there when the
        // pan ends.
        center = Vector2::Lerp(phaseFrom, center, k);  // `center` holds where following is now
        zoom = Mathf::LerpUnclamped(phaseFromZoom, 1.f, k);
        if (phaseTime >= d) {
          phase = Phase::Idle;
          zoom = 1.f;
        }
        return;
      }
    }
  }
}

void CameraController::Step(float dt, float unscaledDt) {
  Camera* cam = CameraComponent();
  if (!cam) {
    // Logged once per controller rather than every frame.
    if (!missingCameraReported)
      Log::ErrorF("camera controller on \"{}\": the object has no Camera; nothing follows", gameObject()->name);
    missingCameraReported = true;
    return;
  }
  SyncFromTransform();

  for (size_t i = 0; i < targets.size();) {
    Target& t = targets[i];
    if (t.blendRate != 0.f) {
      t.blend = Mathf::Clamp01(t.blend + t.blendRate * dt);
      if (t.blend >= 1.f && t.blendRate > 0.f) t.blendRate = 0.f;
      // The sign matters: a target just added also has share 0, and must survive a step in which
      // dt is 0.
      if (t.blend <= 0.f && t.blendRate < 0.f) {
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }

  const Vector2 goal = TargetsMidPoint();
  // This goes on during a pan too; StepCinematic only changes the local copies.
  if (followHorizontal) followPosition.x += (goal.x - followPosition.x) * SmoothFactor(horizontalFollowSmoothness, dt);
  if (followVertical) followPosition.y += (goal.y - followPosition.y) * SmoothFactor(verticalFollowSmoothness, dt);
  // Zoom 1 while following; the bounds use the zoom the view will have this frame.
  Vector2 center = followPosition;
  float zoom = 1.f;
  if (phase != Phase::Idle) StepCinematic(cinematicIgnoreTimeScale ? unscaledDt : dt, center, zoom);
  // Must precede both clamps. It also runs without a pan, so a zoom set on the camera by other
  // code lasts only until the next step.
  cam->SetZoom(zoom);
  // Keeps the follow position from running on past a boundary, from where it would first have to
  // come back before the view moved again.
  followPosition = ClampToBounds(followPosition);
  center = ClampToBounds(center);

  Transform* tr = transform();
  const Vector3 p = tr->position();
  // Writing only real changes leaves the transform's version alone while the camera rests.
  if (p.x != center.x || p.y != center.y) tr->SetPosition({center.x, center.y, p.z});
  writtenVersion = tr->Version();

  // Shakes never enter the transform, so following does not chase its own shaking.
  StepShakes(dt, unscaledDt);
  // The shaken view stays inside the bounds too.
  cam->SetViewOffset(ClampToBounds(center + shakeOffset) - center);
}

void CameraController::LateUpdate() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

// No further Step will undo these, so the offset and zoom are reset here; the camera stays where
// it is and a running pan is dropped.
void CameraController::OnDisable() {
  shakes.clear();
  shakeOffset = {};
  if (Camera* cam = CameraComponent()) {
    cam->SetViewOffset({});
    cam->SetZoom(1.f);
  }
  phase = Phase::Idle;
}

// The pointer leads into `backgrounds` and is good only until that list is resized or replaced.
CameraController::BackgroundLayer* CameraController::Background(int index) {
  if (index < 0 || index >= BackgroundCount()) {
    Log::ErrorF("camera \"{}\": no background layer {} (there are {})", gameObject() ? gameObject()->name : "",
                index, BackgroundCount());
    return nullptr;
  }
  return &backgrounds[static_cast<size_t>(index)];
}

void CameraController::SetBackgroundTileSize(int index, Vector2 size) {
  if (BackgroundLayer* b = Background(index)) b->tileSize = size;
}

void CameraController::SetBackgroundBottomLeft(int index, Vector2 offset) {
  if (BackgroundLayer* b = Background(index)) b->bottomLeft = offset;
}

// Without a Camera the result is a default Vector2, with nothing logged.
Vector2 CameraController::WorldToScreenPoint(Vector2 world) const {
  Camera* cam = CameraComponent();
  return cam ? cam->WorldToScreenPoint(world) : Vector2{};
}

Vector2 CameraController::ScreenToWorldPoint(Vector2 screen) const {
  Camera* cam = CameraComponent();
  return cam ? cam->ScreenToWorldPoint(screen) : Vector2{};
}
