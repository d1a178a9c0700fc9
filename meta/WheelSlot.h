#pragma once
// One of the lucky wheel's eight slots: the pack it gives, drawn on the wheel, and its
// chance in percent. A ball slot whose ball the player already has (or who holds every
// skin) gives the wheel's third pack instead, for as long as the page lives.
//
// Content: { "type": "WheelSlot", "itemShow": "Slot3/Show", "percentRandom": 5 }
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "ui/ItemStackShow.h"

class WheelController;

class WheelSlot : public Component {
  RQ_COMPONENT(WheelSlot)

 public:
  // The wheel's pack that stands in for a ball the player already has.
  static constexpr size_t kReplacementPack = 2;

  Ref<ItemStackShow> itemShow;
  // Percent; the eight slots add up to at least 100.
  float percentRandom = 12.5f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("itemShow", &WheelSlot::itemShow);
    f.Add("percentRandom", &WheelSlot::percentRandom);
  }

  void Init(WheelController* controller, const Pack& pack);
  // Swaps an owned ball for the replacement pack, then draws the slot.
  void Show();

  float PercentRandom() const { return percentRandom; }
  const Pack& Item() const { return item; }
  bool IsBound() const { return bound; }

 private:
  // The wheel that owns the slot (it outlives its slots).
  WheelController* wheelController = nullptr;
  Pack item;
  bool bound = false;
};
