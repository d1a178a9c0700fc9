#pragma once
// What the world skeleton (SkeletonAnimation) and the interface skeleton (SkeletonGraphic)
// share: the skeleton data by name, the posed skeleton, its AnimationState, the starting
// skin and animation, and drawing the slots through a skeleton-to-screen matrix. It is a
// second base of those components (not a component itself), so game code can hold either
// through GetComponent<SkeletonRenderer>() or Ref<SkeletonRenderer>.
//
// Content fields:
//   "skeletonData": "ball"            content/anim/ball.json
//   "initialSkinName": "7"            skin worn after (re-)initialising ("default" when empty)
//   "startingAnimation": "Idle_Play", "startingLoop": true
//   "timeScale": 1, "unscaledTime": false (game time by default; true keeps playing under pause)
//   "color": "#ffffffff"              (SkeletonAnimation) the skeleton's colour; its alpha is
//                                     the opacity. SkeletonGraphic uses its Graphic colour.
//
// The components advance the state in Update and apply the pose in LateUpdate, so an
// animation set by any Update of the frame shows in that frame's drawing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/content/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"

class SkeletonRenderer {
 public:
  virtual ~SkeletonRenderer() = default;

  std::string skeletonDataName;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1.f;
  bool unscaledTime = false;
  Color skeletonColor;  // taken by the skeleton when it is (re-)initialised

  // Called by the components' own DeclareFields (the colour is declared by each of them).
  template <class F>
  static void DeclareFields(F& f) {
    f.Add("skeletonData", &SkeletonRenderer::skeletonDataName);
    f.Add("initialSkinName", &SkeletonRenderer::initialSkinName);
    f.Add("startingAnimation", &SkeletonRenderer::startingAnimation);
    f.Add("startingLoop", &SkeletonRenderer::startingLoop);
    f.Add("timeScale", &SkeletonRenderer::timeScale);
    f.Add("unscaledTime", &SkeletonRenderer::unscaledTime);
  }

  // (Re-)builds the skeleton and its state from the fields: the initial skin, the starting
  // animation on track 0, fresh tracks. Without `overwrite` an existing skeleton is kept.
  // False when the data cannot be loaded (the component then shows nothing).
  bool Initialize(bool overwrite = false);
  bool IsValid() const { return skeleton != nullptr; }

  // nullptr until initialised (or when the data failed to load).
  Skeleton* GetSkeleton() const { return skeleton.get(); }
  AnimationState* GetAnimationState() const { return state.get(); }
  const SkeletonData* GetSkeletonData() const { return skeleton ? &skeleton->Data() : nullptr; }

  // The object the skeleton is drawn on (to show or hide it).
  GameObject* SkeletonObject() const;

  // Wears another skin now; Initialize(true) goes back to initialSkinName.
  bool SetSkin(std::string_view skinName);
  float Alpha() const { return skeleton ? skeleton->color.a : skeletonColor.a; }
  void SetAlpha(float alpha);
  void SetColor(Color c);

  // Poses the skeleton from its state now (normally done in LateUpdate).
  void ApplyPose();

  // Lifecycle steps the components call: after the fields are set, each frame step (game
  // or real time, times timeScale) and each late step.
  void InitializeIfNamed();
  void Tick();
  void LateTick() { ApplyPose(); }

 protected:
  // Draws every visible slot, back to front, mapping skeleton units to screen pixels;
  // `tint` multiplies everything (a UI graphic's colour and group opacity).
  void DrawSlots(const Affine2& skeletonToScreen, Color tint = Color::white()) const;
  // The pictures DrawSlots would ask for through the same matrix, so they can be made before.
  void WantSlots(const Affine2& skeletonToScreen, std::vector<ArtLibrary::Want>& out) const;

 private:
  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
  // A state replaced while it was running (a listener re-initialised the skeleton) lives
  // until its update has returned.
  std::unique_ptr<AnimationState> retired;
  bool ticking = false;

  // Calls use(part, screen corners, long side in pixels, colour) for each slot DrawSlots draws.
  template <class F>
  void ForEachDrawnSlot(const Affine2& skeletonToScreen, Color tint, F&& use) const;
};
