/*
 * Draws the wheel's slots, picks where a spin lands, and shows the turn and the celebration. Run
 * settles the outcome before anything moves: GetStepMore picks the steps, and curIndexSlot and
 * lstResult are set from them. Turn, OnTurn and Flash then only present that result, and the
 * callback gets it after the flashing. Show must have bound the slots before Run, because an
 * unbound slot would hand out its default pack.
 */
#include "meta/WheelController.h"

#include <cmath>

#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "meta/BallPreview.h"
#include "meta/SpinPage.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(WheelController)

namespace {
// How far the pointer is pushed aside by a peg, in degrees, and over what part of the
// peg-to-peg turn it rides up the peg before snapping back.
constexpr float kPointerKick = 24.f;
// At 0.3 the pointer moves only while the phase is above 0.7, the last 13.5 of the 45 degrees
// between two pegs.
constexpr float kPegContact = 0.3f;
// Ticks closer together than this blur into the spin sound.
constexpr float kTickGap = 0.045f;
constexpr Color kLightGreen{0.35f, 1.f, 0.45f, 1.f};
}  // namespace

// Clearing isRender makes the next Show bind the slots to the catalog again.
void WheelController::Init(SpinPage* page) {
  spinPage = page;
  isRender = false;
}

void WheelController::OnEnable() {
  itemChanged =
      EventDispatcher::Connect(EventCallback<EventStruct::EventItemChange>(this, &WheelController::ShowListener));
}

void WheelController::OnDisable() {
  itemChanged.Reset();
  StopAll();
}

void WheelController::OnDestroy() { StopAll(); }

void WheelController::StopAll() {
  tween.Kill();
  StopSpinSound();
  // A page closed mid-spin (or a scene torn down) leaves a wheel that can turn again.
  isWheel = false;
}

// A looping player goes back to the pool only through Stop. The reference is dropped as well,
// since the pool may lend the same player to another sound, which a later stop would cut off.
void WheelController::StopSpinSound() {
  if (AudioRecycle* sound = spinSound.Get()) sound->Stop();
  spinSound = nullptr;
}

std::span<const Pack> WheelController::lstReward() const {
  DataManager* data = DataManager::Instance();
  return data ? data->LstWheelReward() : std::span<const Pack>();
}

// Both ends of the id range count: 100 and 200 redraw the wheel, 99 and 201 do not.
void WheelController::ShowListener(const EventStruct::EventItemChange& record) {
  const int id = static_cast<int>(record.ItemID);
  if (id >= 100 && id <= 200) Show();
}

void WheelController::Show() {
  isWheel = false;
  if (!isRender) {
    const auto packs = lstReward();
    if (lstWheelSlot.size() != kSlots)
      Log::ErrorF("WheelController {}: the wheel needs {} slots, it has {}", transform()->Path(), kSlots,
                  lstWheelSlot.size());
    if (!packs.empty() && packs.size() != lstWheelSlot.size())
      Log::ErrorF("WheelController {}: {} wheel packs for {} slots", transform()->Path(), packs.size(),
                  lstWheelSlot.size());
    double total = 0;
    for (size_t i = 0; i < lstWheelSlot.size(); ++i) {
      WheelSlot* slot = lstWheelSlot[i].Get();
      if (!slot) continue;
      if (i < packs.size()) slot->Init(this, packs[i]);
      total += slot->PercentRandom();
    }
    // The tolerance absorbs rounding in the float percentages. A total above 100 is not reported,
    // though the slots a walk reaches last then get less than their share, as r stops at 100.
    if (total < 100.0 - 1e-3)
      Log::ErrorF("WheelController {}: the slots' percentRandom add up to {}, less than 100; the last slot of a "
                  "walk takes what is left",
                  transform()->Path(), total);
    isRender = true;
  }
  for (const Ref<WheelSlot>& ref : lstWheelSlot)
    if (WheelSlot* slot = ref.Get()) slot->Show();
  // A page shown again starts calm; the last result's celebration is over.
  if (Image* light = imgLight.Get()) light->gameObject()->SetActive(false);
  Extentions::SetActive(confetti.Get(), false);
}

// A missing slot weighs 0, so a walk with r still above 0 goes past it.
float WheelController::Weight(int slot) const {
  const WheelSlot* s = slot >= 0 && slot < static_cast<int>(lstWheelSlot.size()) ? lstWheelSlot[slot].Get() : nullptr;
  return s ? s->PercentRandom() : 0.f;
}

// Starting at 0.5 trims the slot visited first: at 12.5 percent it wins for r up to 12.5, which is
// 12 parts of 99.5.
double WheelController::DrawR() { return std::uniform_real_distribution<double>(0.5, 100.0)(random); }

// Returns 1 to 8, where 8 is a full round back to `from`. With 12.5 percent everywhere, from 0 and
// r = 30, slots 7, 6 and 5 leave 17.5, 5 and -7.5, so the answer is 3 steps.
int WheelController::WalkSteps(double r, int from) const {
  int index = from;
  // One round at most: with weights adding up to exactly 100, rounding may leave a sliver
  // of `r` after the eighth slot, which is still the eighth slot's.
  for (int count = 1; count <= kSlots; ++count) {
    index = index == 0 ? kSlots - 1 : index - 1;
    r -= Weight(index);
    if (r <= 0) return count;
  }
  return kSlots;
}

// Picks the slot that WalkSteps would reach from slot 0: r = 30 with equal weights gives slot 5.
// Slot 0 is visited last and takes any remainder.
int WheelController::WalkIndex(double r) const {
  for (int index = kSlots - 1; index >= 0; --index) {
    r -= Weight(index);
    if (r <= 0) return index;
  }
  return 0;
}

bool WheelController::GetStepMore(int amountWheel, int& stepMore) const {
  for (const FixedSpin& fixed : kFixedSpins)
    if (fixed.amountWheel == amountWheel) {
      // The remainder of a negative number is negative in C++, hence the second round. From slot 2
      // to slot 6 it is -4, then 4, and Run goes from 2 back to -2, which wraps to 6.
      stepMore = ((curIndexSlot - fixed.slot) % kSlots + kSlots) % kSlots;
      return true;
    }
  return false;
}

// A fixed spin wins over chance; the random draw happens only when the count has no fixed slot or
// there is no DataManager.
int WheelController::GetStepMore() {
  DataManager* data = DataManager::Instance();
  int step = 0;
  if (data && GetStepMore(data->PlayerData().SpineSave.amountWheel, step)) return step;
  return WalkSteps(DrawR(), curIndexSlot);
}

int WheelController::GetIndexReward() { return WalkIndex(DrawR()); }

Pack WheelController::GetRandomReward() {
  const int index = GetIndexReward();
  // The slot is asked before the catalog because it may have swapped its ball for the replacement
  // pack.
  if (const WheelSlot* slot = index < static_cast<int>(lstWheelSlot.size()) ? lstWheelSlot[index].Get() : nullptr)
    if (slot->IsBound()) return slot->Item();
  const auto packs = lstReward();
  return index < static_cast<int>(packs.size()) ? packs[index] : Pack();
}

std::optional<Pack> WheelController::GetPackReward(int amountWheel) const {
  const auto packs = lstReward();
  for (const FixedSpin& fixed : kFixedSpins) {
    if (fixed.amountWheel != amountWheel) continue;
    if (fixed.slot >= static_cast<int>(packs.size())) return std::nullopt;
    const Pack& pack = packs[fixed.slot];
    // Only the pack's first reward is checked. The pack comes from the catalog, so swaps made by
    // the slots do not show here.
    if (pack.LstReward().empty() || BallPreview::Holds(pack.LstReward().front().ItemID)) return std::nullopt;
    return pack;
  }
  return std::nullopt;
}

void WheelController::Run(ResultFn callBack) {
  if (isWheel) return;
  isWheel = true;
  lstResult.clear();
  // The steps count from the slot now under the pointer, so they must be read before curIndexSlot
  // moves.
  const int a = GetStepMore();
  curIndexSlot -= a;
  // At most 8 steps are taken from a slot of at least 0, so adding 8 once is enough.
  if (curIndexSlot < 0) curIndexSlot += kSlots;
  if (curIndexSlot < static_cast<int>(lstWheelSlot.size()))
    if (const WheelSlot* slot = lstWheelSlot[curIndexSlot].Get()) lstResult.push_back(slot->Item());
  if (lstResult.empty() && curIndexSlot < static_cast<int>(lstReward().size()))
    lstResult.push_back(lstReward()[curIndexSlot]);
  StopSpinSound();
  if (SoundManager* sound = SoundManager::InstanceIfAny()) spinSound = sound->PlaySound(soundWheel, true);
  Extentions::SetActive(confetti.Get(), false);
  if (Image* light = imgLight.Get()) light->gameObject()->SetActive(false);
  const float from = wheel ? wheel->localEulerAngles().z : 0.f;
  // Three steps from angle 0 end at -135 - 3600 = -3735. A fixed spin of 0 steps still makes the
  // ten full turns.
  Turn(from, from - kDegreesPerSlot * static_cast<float>(a) - kExtraDegrees, std::move(callBack));
}

void WheelController::Turn(float from, float to, ResultFn callBack) {
  ticks = 0;
  // The tween's callbacks hold a Ref and check it, so they do nothing once the component is gone.
  Ref<WheelController> self(this);
  tween = Tween::Float(from, to, kTurnSeconds,
                       [self, from](float angle) {
                         if (WheelController* w = self.Get()) w->OnTurn(angle, from);
                       })
              .SetEase(Ease::OutQuart)
              .OnComplete([self, to, callBack = std::move(callBack)] {
                WheelController* w = self.Get();
                if (!w) return;
                // Kept within one turn, so the angle never grows past what a float holds well.
                if (Transform* t = w->wheel.Get()) {
                  Vector3 e = t->localEulerAngles();
                  // fmod keeps the sign: -3735 becomes -135, the same pose, so the wheel does not
                  // jump.
                  e.z = std::fmod(to, 360.f);
                  t->SetLocalEulerAngles(e);
                }
                if (Transform* p = w->pointer.Get()) p->SetLocalEulerAngles({0.f, 0.f, 0.f});
                w->Flash(callBack);
              })
              .SetLink(this);
}

void WheelController::OnTurn(float angle, float from) {
  if (Transform* t = wheel.Get()) {
    Vector3 e = t->localEulerAngles();
    e.z = angle;
    t->SetLocalEulerAngles(e);
  }
  // The pegs sit between the slots, half a slot from the pointer at rest: the pointer rides
  // up a peg over the last part of each slot and snaps back with a tick as the peg passes.
  const float travelled = (from - angle) / kDegreesPerSlot + 0.5f;
  // The added half puts the first tick after 22.5 degrees. A turn of 3735 degrees is 83 slots and
  // ends at 83.5: 83 pegs passed, pointer at rest.
  const int passed = static_cast<int>(std::floor(travelled));
  const float phase = travelled - std::floor(travelled);
  if (Transform* p = pointer.Get()) {
    // Scales the contact part to 0 to 1: phase 0.85 gives a push of 0.5, or 12 degrees.
    const float push = phase > 1.f - kPegContact ? (phase - (1.f - kPegContact)) / kPegContact : 0.f;
    p->SetLocalEulerAngles({0.f, 0.f, kPointerKick * push});
  }
  if (passed > ticks) {
    // A long frame can pass several pegs; they all count, but at most one tick sounds.
    ticks = passed;
    const float now = Time::unscaledTime();
    if (now - lastTickTime >= kTickGap || lastTickTime < 0.f) {
      lastTickTime = now;
      if (SoundManager* sound = SoundManager::InstanceIfAny()) sound->PlaySound(soundTick, false);
    }
  }
}

void WheelController::Flash(ResultFn callBack) {
  StopSpinSound();
  if (SoundManager* sound = SoundManager::InstanceIfAny()) sound->PlaySound(soundWin, false);
  Extentions::SetActive(confetti.Get(), true);
  Ref<WheelController> self(this);
  auto done = [self, callBack = std::move(callBack)] {
    WheelController* w = self.Get();
    if (!w) return;
    // The wheel is freed before the callback, so the callback may start another spin. It gets
    // lstResult by reference, and the next Run clears that list, so packs needed later must be
    // copied.
    w->isWheel = false;
    if (callBack) callBack(w->lstResult);
  };
  Image* light = imgLight.Get();
  if (!light) {
    // Without a light the result still waits 0.2 * 6 = 1.2 seconds.
    tween = Tween::DelayedCall(kFlashSeconds * kFlashes, done).SetLink(this);
    return;
  }
  light->gameObject()->SetActive(true);
  light->color = Color::white();
  tween = Tween::Color(light, kLightGreen, kFlashSeconds).SetLoops(kFlashes).OnComplete(done).SetLink(this);
}
