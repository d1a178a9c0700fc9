/*
 * Copies SpinPage::FreeSpinAvailable onto a badge object at start, on enable and on each
 * GetFreeSpine event, to which it is connected only while enabled.
 */
#include "meta/NotifySpine.h"

#include "meta/SpinPage.h"

RQ_REGISTER_COMPONENT(NotifySpine)

void NotifySpine::Start() { Refresh(); }

void NotifySpine::OnEnable() {
  freeSpine = EventDispatcher::Connect(EventCallback<EventStruct::GetFreeSpine>(this, &NotifySpine::UpdateNotify));
  Refresh();
}

void NotifySpine::OnDisable() { freeSpine.Reset(); }

void NotifySpine::UpdateNotify(const EventStruct::GetFreeSpine&) { Refresh(); }

void NotifySpine::Refresh() {
  if (GameObject* badge = display.Get()) badge->SetActive(SpinPage::FreeSpinAvailable());
}
