/*
 * Keeps a countdown label in step with the heart timer. While enabled it listens to two sources:
 * item changes decide whether the label is visible, and the timer supplies the seconds to print.
 * Disabling undoes both registrations.
 */
#include "meta/TextHeartCountDown.h"

#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/CountHeartTime.h"

RQ_REGISTER_COMPONENT(TextHeartCountDown)

namespace {
// Adding and removing both build their callback here, so they name the same object and method. The
// cast picks the Hanlder overload that takes the event.
EventCallback<EventStruct::EventItemChange> Callback(TextHeartCountDown* self) {
  return EventCallback<EventStruct::EventItemChange>(
      self, static_cast<void (TextHeartCountDown::*)(const EventStruct::EventItemChange&)>(&TextHeartCountDown::Hanlder));
}
}  // namespace

void TextHeartCountDown::Start() { Hanlder(); }

void TextHeartCountDown::OnEnable() {
  EventDispatcher::AddListener(Callback(this));
  if (CountHeartTime* hearts = CountHeartTime::Instance()) {
    // Remembered so that OnDisable unregisters from this same timer, without asking for the
    // instance again.
    registeredWith = hearts;
    Ref<TextHeartCountDown> self(this);
    hearts->AddActionUpdate(this, [self](std::chrono::seconds left) {
      if (TextHeartCountDown* label = self.Get()) label->ActionUpdateText(left);
    });
    // The timer ticks once a second; the label should not show a stale time until then.
    if (hearts->IsCounting()) ActionUpdateText(hearts->TimeNeeded());
  }
}

void TextHeartCountDown::OnDisable() {
  EventDispatcher::RemoveListener(Callback(this));
  // The timer may already be gone when the game shuts down.
  if (CountHeartTime* hearts = registeredWith.Get()) hearts->RemoveActionUpdate(this);
  registeredWith = nullptr;
  tween.Kill();
}

void TextHeartCountDown::Hanlder(const EventStruct::EventItemChange& record) {
  if (record.ItemID != ItemID::Heart) return;
  tween.Kill();
  Hanlder();
}

void TextHeartCountDown::Hanlder() {
  DataManager* data = DataManager::Instance();
  // Without player data the count is taken as the cap, so the comparison below fails and the label
  // hides.
  const int held = data ? data->PlayerData().GetItemStackByID(ItemID::Heart).Amount : CountHeartTime::kMaxHeart;
  Extentions::SetActive(CountDown.Get(), held < CountHeartTime::kMaxHeart);
}

void TextHeartCountDown::ActionUpdateText(std::chrono::seconds time) {
  if (Text* text = txtCountDown.Get()) text->SetText(Extentions::GetLocaline(static_cast<int>(time.count())));
}
