#pragma once
// Runs an AnimatorController on its object: keeps the parameter values, switches states
// when a transition's conditions hold, plays each state's skeleton animation on the
// skeleton of the same object (SkeletonAnimation or SkeletonGraphic) and keys the
// properties of its property tracks.
//
//   "components": [ { "type": "SkeletonAnimation", "skeletonData": "boss1" },
//                   { "type": "Animator", "controller": "boss1" } ]
//   animator->SetBool("Attack", true);  animator->SetTrigger("Hit");
//
// Each frame step: the state's time advances (game time by default), then at most one
// transition is taken — those from any state first, then the current state's own, in the
// order listed. A trigger stays set until a transition uses it (or ResetTrigger).
// When disabled the machine goes back to its entry state and default parameter values,
// unless keepStateOnDisable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class SkeletonRenderer;

class Animator : public Component {
  RQ_COMPONENT(Animator)
 public:
  std::string controller;
  float speed = 1.f;
  bool unscaledTime = false;
  bool keepStateOnDisable = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("controller", &Animator::controller);
    f.Add("speed", &Animator::speed);
    f.Add("unscaledTime", &Animator::unscaledTime);
    f.Add("keepStateOnDisable", &Animator::keepStateOnDisable);
  }

  // An unknown name or a parameter of another type is reported (naming the object, the
  // controller and the parameter) and changes nothing; getters then read false / 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state now, without conditions. False when there is no such state.
  bool Play(std::string_view stateName);
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
  // Seconds in the current state, and the same in play-throughs of its animation or clip.
  float StateTime() const { return stateTime; }
  float NormalizedTime() const;
  // Re-reads the controller and finds the skeleton and property targets again; an enabled
  // animator then starts from the entry state.
  void Rebind();
  bool IsBound() const { return ctrl != nullptr; }

  // Called with the state's name each time a state is entered (the entry state included).
  std::vector<std::function<void(const std::string&)>> stateEntered;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct BoundTrack {
    const AnimatorController::PropertyTrack* track = nullptr;
    Ref<Transform> target;
    Ref<Component> component;
    const ComponentType* type = nullptr;
    const FieldInfo* field = nullptr;
    int lastKey = -2;  // stepped values: the key applied last
    std::vector<float> lastNumbers;
    std::vector<float> scratch;
  };

  bool EnsureBound();
  int Param(std::string_view name, AnimatorController::ParamType type, const char* what) const;
  void ResetParameters();
  void Enter(int state, float mix);
  bool Holds(const AnimatorController::Transition& t) const;
  void Step(float dt);
  void ApplyTracks();
  void Apply(BoundTrack& b, float time);
  float StateDuration() const;
  SkeletonRenderer* SkeletonView() const;
  std::string Where() const;

  std::shared_ptr<const AnimatorController> ctrl;
  std::vector<float> values;
  std::vector<std::vector<BoundTrack>> bound;  // per state
  Ref<Component> skeletonOwner;  // the SkeletonRenderer's component
  int state = -1;
  float stateTime = 0.f;
  std::string boundName;  // the controller name the binding was made for
};
