#pragma once
// The following camera: put it next to a Camera. Each late step it
//   1. moves towards the weighted centre of its follow targets (influence per axis, eased in
//      or out over a blend time when targets are added or removed), smoothed per axis;
//   2. plays cinematic pans: travel to each cinematic target with its ease-in time and
//      easing, hold there, then return to following;
//   3. keeps the view inside the numeric boundaries (a view wider than the bounds is centred);
//   4. adds named shakes on top as a view offset that also stays inside the boundaries.
// It also owns the four repeating background layers (sky, cloud, middle, near) that the
// RenderSystem tiles endlessly around the view behind the world.
//
// Follow and cinematics run in game time (they stop while the time scale is 0) unless
// cinematicIgnoreTimeScale is set; each shake preset says which clock it uses.
// Moving the camera's transform from outside (e.g. back to the origin when a level is
// reloaded) is noticed: following carries on from there.
//
//   auto* follow = camObject->AddComponent<CameraController>();
//   follow->RemoveAllCameraTargets();
//   follow->AddCameraTarget(ball->transform());               // influence (1, 1), at once
//   follow->SetRightBoundary(map->rightBoundary);              // also switches it on
//   follow->Shake("Earthquake");
//   follow->AddCinematicTarget(door->transform(), 1.f, 0.1f, 1.f, CameraController::Ease::EaseOut);
//   follow->PlayCinematic();
#include <random>
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class Camera;

class CameraController : public Component {
  RQ_COMPONENT(CameraController)
 public:
  enum class Ease { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
  static float Evaluate(Ease ease, float t);

  struct Target {
    Ref<Transform> target;
    float influenceH = 1.f;  // 0..1: how much this target pulls the camera horizontally
    float influenceV = 1.f;
    Vector2 offset;          // added to the target's position
    template <class F>
    static void DeclareFields(F& f) {
      f.Add("target", &Target::target);
      f.Add("influenceH", &Target::influenceH);
      f.Add("influenceV", &Target::influenceV);
      f.Add("offset", &Target::offset);
    }
    // Blend in/out (not content): current share 0..1 and its change per second.
    float blend = 1.f;
    float blendRate = 0.f;
  };

  struct ShakePreset {
    std::string name;
    Vector2 strength{0.3f, 0.3f};  // largest displacement in world units per axis
    float duration = 0.5f;         // seconds until the view is still again
    float frequency = 20.f;        // vibrations per second
    bool ignoreTimeScale = false;  // true: runs on real time (also while paused)
    template <class F>
    static void DeclareFields(F& f) {
      f.Add("name", &ShakePreset::name);
      f.Add("strength", &ShakePreset::strength);
      f.Add("duration", &ShakePreset::duration);
      f.Add("frequency", &ShakePreset::frequency);
      f.Add("ignoreTimeScale", &ShakePreset::ignoreTimeScale);
    }
  };

  struct CinematicTarget {
    Ref<Transform> target;
    float easeInDuration = 1.f;  // seconds to travel there
    float holdDuration = 1.f;    // seconds to stay
    float zoom = 1.f;            // magnification while there (1: as usual)
    Ease ease = Ease::EaseOut;
    template <class F>
    static void DeclareFields(F& f) {
      f.Add("target", &CinematicTarget::target);
      f.Add("easeInDuration", &CinematicTarget::easeInDuration);
      f.Add("holdDuration", &CinematicTarget::holdDuration);
      f.Add("zoom", &CinematicTarget::zoom);
      f.Add("ease", &CinematicTarget::ease);
    }
  };

  // One repeated backdrop layer. The tile is either the layer object's own renderers (drawn
  // once per tile, shifted by whole tile sizes) or, without an object, `sprite` stretched
  // over the tile. Tiles start at the layer's position + bottomLeft.
  struct BackgroundLayer {
    std::string name;
    Ref<GameObject> target;   // the layer object (its renderers are drawn only by the repeater)
    std::string sprite;       // art name, used when there is no target
    Color color = Color::white();
    Vector2 position;         // layer position when there is no target
    Vector2 tileSize{20.f, 10.f};
    Vector2 bottomLeft{-10.f, -5.f};  // tile's bottom-left relative to the layer position
    Vector2 parallax;         // share of the camera's movement the layer follows (1: fixed on screen)
    bool repeatX = true;
    bool repeatY = false;
    bool enabled = true;
    template <class F>
    static void DeclareFields(F& f) {
      f.Add("name", &BackgroundLayer::name);
      f.Add("target", &BackgroundLayer::target);
      f.Add("sprite", &BackgroundLayer::sprite);
      f.Add("color", &BackgroundLayer::color);
      f.Add("position", &BackgroundLayer::position);
      f.Add("tileSize", &BackgroundLayer::tileSize);
      f.Add("bottomLeft", &BackgroundLayer::bottomLeft);
      f.Add("parallax", &BackgroundLayer::parallax);
      f.Add("repeatX", &BackgroundLayer::repeatX);
      f.Add("repeatY", &BackgroundLayer::repeatY);
      f.Add("enabled", &BackgroundLayer::enabled);
    }
  };

  CameraController();

  // Follow ------------------------------------------------------------------------------
  bool followHorizontal = true;
  bool followVertical = true;
  // Seconds for the camera to close most (63%) of the gap to its targets; 0 snaps.
  float horizontalFollowSmoothness = 0.15f;
  float verticalFollowSmoothness = 0.15f;
  Vector2 overallOffset;
  std::vector<Target> targets;

  // Boundaries (world units): the view never shows beyond an enabled one.
  bool useLeftBoundary = false;
  bool useRightBoundary = false;
  bool useTopBoundary = false;
  bool useBottomBoundary = false;
  float leftBoundary = -10.f;
  float rightBoundary = 10.f;
  float topBoundary = 10.f;
  float bottomBoundary = -10.f;

  // Shakes: "Earthquake" is always there unless content replaces the list.
  std::vector<ShakePreset> shakePresets;

  // Cinematics.
  std::vector<CinematicTarget> cinematicTargets;
  float cinematicEndDuration = -1.f;  // seconds to return; below 0: the last ease-in time
  Ease cinematicEndEase = Ease::EaseOut;
  bool cinematicIgnoreTimeScale = false;

  // Repeating backgrounds, in drawing order: sky, cloud, middle, near.
  std::vector<BackgroundLayer> backgrounds;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("followHorizontal", &CameraController::followHorizontal);
    f.Add("followVertical", &CameraController::followVertical);
    f.Add("horizontalFollowSmoothness", &CameraController::horizontalFollowSmoothness);
    f.Add("verticalFollowSmoothness", &CameraController::verticalFollowSmoothness);
    f.Add("overallOffset", &CameraController::overallOffset);
    f.Add("targets", &CameraController::targets);
    f.Add("useLeftBoundary", &CameraController::useLeftBoundary);
    f.Add("useRightBoundary", &CameraController::useRightBoundary);
    f.Add("useTopBoundary", &CameraController::useTopBoundary);
    f.Add("useBottomBoundary", &CameraController::useBottomBoundary);
    f.Add("leftBoundary", &CameraController::leftBoundary);
    f.Add("rightBoundary", &CameraController::rightBoundary);
    f.Add("topBoundary", &CameraController::topBoundary);
    f.Add("bottomBoundary", &CameraController::bottomBoundary);
    f.Add("shakePresets", &CameraController::shakePresets);
    f.Add("cinematicTargets", &CameraController::cinematicTargets);
    f.Add("cinematicEndDuration", &CameraController::cinematicEndDuration);
    f.Add("cinematicEndEase", &CameraController::cinematicEndEase);
    f.Add("cinematicIgnoreTimeScale", &CameraController::cinematicIgnoreTimeScale);
    f.Add("backgrounds", &CameraController::backgrounds);
  }

  // Follow targets. A blend time of 0 applies the change at once.
  void AddCameraTarget(Transform* target, float influenceH = 1.f, float influenceV = 1.f, float blendDuration = 0.f,
                       Vector2 offset = {});
  void RemoveCameraTarget(Transform* target, float blendDuration = 0.f);
  void RemoveAllCameraTargets(float blendDuration = 0.f);
  // Jumps straight to where following would settle (no smoothing), inside the bounds.
  void CenterOnTargets();
  // Where the targets pull the camera now (the camera's own spot when there are none).
  Vector2 TargetsMidPoint() const;

  // Set a boundary and switch it on (a plain field write leaves the use* switch as it is).
  void SetLeftBoundary(float x) { leftBoundary = x; useLeftBoundary = true; }
  void SetRightBoundary(float x) { rightBoundary = x; useRightBoundary = true; }
  void SetTopBoundary(float y) { topBoundary = y; useTopBoundary = true; }
  void SetBottomBoundary(float y) { bottomBoundary = y; useBottomBoundary = true; }
  // Boundaries: the nearest view centre that shows nothing beyond them.
  Vector2 ClampToBounds(Vector2 center) const;

  // Shakes. False (with a logged error) when no preset has that name.
  bool Shake(const std::string& presetName);
  void Shake(Vector2 strength, float duration, float frequency, bool ignoreTimeScale = false);
  void StopShaking();
  bool IsShaking() const { return !shakes.empty(); }
  Vector2 ShakeOffset() const { return shakeOffset; }

  // Cinematics.
  void AddCinematicTarget(Transform* target, float easeInDuration, float holdDuration, float zoom = 1.f,
                          Ease ease = Ease::EaseOut);
  void RemoveCinematicTarget(Transform* target);
  void PlayCinematic();
  // Ends a pan at once; following resumes from where the view is.
  void StopCinematic();
  bool IsPlayingCinematic() const { return phase != Phase::Idle; }

  // Background layers (0 sky, 1 cloud, 2 middle, 3 near). Out-of-range indices are logged
  // and ignored.
  int BackgroundCount() const { return static_cast<int>(backgrounds.size()); }
  BackgroundLayer* Background(int index);
  void SetBackgroundTileSize(int index, Vector2 size);
  void SetBackgroundBottomLeft(int index, Vector2 offset);

  // World <-> screen through the camera (pixels, y down from the top-left).
  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const;

  // One late step with explicit clocks (the engine calls it from LateUpdate).
  void Step(float deltaTime, float unscaledDeltaTime);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  enum class Phase { Idle, Travel, Hold, Return };
  struct ActiveShake {
    Vector2 strength;
    float duration;
    float frequency;
    bool realTime;
    float time;
    float phaseX, phaseY, phaseX2, phaseY2;
  };

  Camera* CameraComponent() const;
  void SyncFromTransform();
  void StepCinematic(float dt, Vector2& center, float& zoom);
  void StepShakes(float dt, float unscaledDt);
  bool NextCinematicTarget(Vector2& pos, float& zoom);

  Vector2 followPosition;
  bool hasFollowPosition = false;
  uint64_t writtenVersion = 0;
  Vector2 shakeOffset;
  std::vector<ActiveShake> shakes;
  std::minstd_rand random{20240617u};
  Phase phase = Phase::Idle;
  int cinematicIndex = 0;
  float phaseTime = 0.f;
  Vector2 phaseFrom;
  float phaseFromZoom = 1.f;
  Vector2 lastCinematicPosition;
  float lastCinematicZoom = 1.f;
  float lastEaseIn = 1.f;
  bool missingCameraReported = false;
};

RQ_ENUM_NAMES(CameraController::Ease, {"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3})
