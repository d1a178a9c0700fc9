#pragma once
// The lucky wheel: eight slots bound to the wheel catalog, a spin that turns the wheel at
// least ten full turns and eases out onto a slot picked by weighted chance (or the fixed
// slot of the 10th, 50th and 150th counted spin), a pointer that flicks over the pegs with
// a tick, and a flashing light with the win sound when it stops.
//
// Slot i sits 45 degrees clockwise of slot i - 1; a spin of `a` slots turns the wheel
// 45 * a + 3600 degrees clockwise, so the slot under the pointer goes from i to i - a.
//
// Content: "wheel": the turning RectTransform, "lstWheelSlot": the eight WheelSlots in
// order, "imgLight": Image, "pointer": the pointer's Transform, "confetti": the object
// shown on a result, "soundWheel", "soundWin", "soundTick": clips.
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "meta/WheelSlot.h"
#include "sound/AudioRecycle.h"

class SpinPage;

class WheelController : public Component {
  RQ_COMPONENT(WheelController)

 public:
  using ResultFn = std::function<void(const std::vector<Pack>&)>;

  static constexpr int kSlots = 8;
  static constexpr float kDegreesPerSlot = 360.f / kSlots;
  // Ten full turns on top of the slots advanced.
  static constexpr float kExtraDegrees = 3600.f;
  static constexpr float kTurnSeconds = 3.5f;
  static constexpr float kFlashSeconds = 0.2f;
  static constexpr int kFlashes = 6;
  // Counted spins with a fixed slot, and the slot each gives.
  struct FixedSpin {
    int amountWheel;
    int slot;
  };
  static constexpr std::array<FixedSpin, 3> kFixedSpins{{{10, 6}, {50, 3}, {150, 5}}};

  Ref<Transform> wheel;
  std::vector<Ref<WheelSlot>> lstWheelSlot;
  Ref<Image> imgLight;
  Ref<Transform> pointer;
  Ref<GameObject> confetti;
  std::string soundWheel = "wheel_spin";
  std::string soundWin = "win";
  std::string soundTick = "wheel_tick";

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("wheel", &WheelController::wheel);
    f.Add("lstWheelSlot", &WheelController::lstWheelSlot);
    f.Add("imgLight", &WheelController::imgLight);
    f.Add("pointer", &WheelController::pointer);
    f.Add("confetti", &WheelController::confetti);
    f.Add("soundWheel", &WheelController::soundWheel);
    f.Add("soundWin", &WheelController::soundWin);
    f.Add("soundTick", &WheelController::soundTick);
  }

  void Init(SpinPage* page);
  // Binds the slots on the first call, then redraws them (an owned ball gives way).
  void Show();
  void ShowListener(const EventStruct::EventItemChange& record);
  // One spin; nothing while the wheel is already turning. `callBack` gets the slot's pack
  // when the light has finished flashing.
  void Run(ResultFn callBack);

  // Slots to advance for this spin (the count of spins is read as already raised).
  int GetStepMore();
  // The fixed slot of the counted spin `amountWheel`, if it has one, as the slots to
  // advance from the slot under the pointer (0 to 7).
  bool GetStepMore(int amountWheel, int& stepMore) const;
  // A slot by weighted chance, without the wheel.
  int GetIndexReward();
  Pack GetRandomReward();
  // The fixed pack of the ten-spin batch's count `amountWheel`, while its ball is not held.
  std::optional<Pack> GetPackReward(int amountWheel) const;

  // The weighted walks for a drawn `r` (0.5 to 100): slots visited backwards from the one
  // before `from` until `r` is used up, never more than one round.
  int WalkSteps(double r, int from) const;
  // The slot where the walk from slot 7 backwards uses `r` up.
  int WalkIndex(double r) const;
  double DrawR();

  std::span<const Pack> lstReward() const;
  bool IsWheel() const { return isWheel; }
  bool IsRender() const { return isRender; }
  int CurIndexSlot() const { return curIndexSlot; }
  const std::vector<Pack>& LstResult() const { return lstResult; }
  // Pegs the pointer has ticked over in the running (or last) spin.
  int Ticks() const { return ticks; }
  void SetSeedForTests(uint32_t seed) { random.seed(seed); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Weight(int slot) const;
  void Turn(float from, float to, ResultFn callBack);
  void OnTurn(float angle, float from);
  void Flash(ResultFn callBack);
  void StopSpinSound();
  void StopAll();

  SpinPage* spinPage = nullptr;
  bool isRender = false;
  bool isWheel = false;
  int curIndexSlot = 0;
  std::vector<Pack> lstResult;
  TweenHandle tween;
  Ref<AudioRecycle> spinSound;
  EventConnection itemChanged;
  std::mt19937 random{std::random_device{}()};
  int ticks = 0;
  float lastTickTime = -1.f;
};
