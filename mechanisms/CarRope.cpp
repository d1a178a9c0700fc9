/*
 * Switches the wheel bodies between static and dynamic and carries the cabin along under their
 * midpoint. Start locks the wheels, measures the cabin's offset and records the starting places.
 * OnOff then changes the state, and FixedUpdate applies the offset only while it is on.
 */
#include "mechanisms/CarRope.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "sound/AudioRecycle.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(CarRope)

void CarRope::Start() {
  status = false;
  SetWheels(false);
  Vector2 middle;
  if (const Rigidbody2D* body = cabin.Get(); body && WheelsMiddle(middle)) {
    hang = body->transform()->position().xy() - middle;
    hung = true;
  }
  for (const Ref<Rigidbody2D>* part : {&wheelR, &wheelL, &cabin})
    if (const Rigidbody2D* rb = part->Get()) home.Record(rb->transform());
  reLife = EventDispatcher::Connect(EventCallback<EventStruct::ReLife>(this, &CarRope::BackHome));
}

void CarRope::OnDestroy() { reLife.Reset(); }

void CarRope::BackHome(const EventStruct::ReLife&) {
  // Locked first, so that the wheels are no longer rolling when they are put back.
  OnOff(false);
  home.Return();
}

bool CarRope::WheelsMiddle(Vector2& out) const {
  const Rigidbody2D* r = wheelR.Get();
  const Rigidbody2D* l = wheelL.Get();
  if (!r && !l) return false;
  // A missing wheel is replaced by the other one: wheels at x 2 and 6 give a middle of 4, a lone
  // wheel at 2 gives 2.
  const Vector2 a = (r ? r : l)->position();
  const Vector2 b = (l ? l : r)->position();
  out = (a + b) * 0.5f;
  return true;
}

void CarRope::FixedUpdate() {
  Rigidbody2D* body = cabin.Get();
  Vector2 middle;
  if (!hung || !status || !body || !WheelsMiddle(middle)) return;
  body->MovePosition(middle + hang);
}

void CarRope::SetWheels(bool free) {
  const RigidbodyType2D type = free ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static;
  for (const Ref<Rigidbody2D>* wheel : {&wheelR, &wheelL})
    if (Rigidbody2D* rb = wheel->Get()) {
      rb->SetBodyType(type);
      if (free) rb->WakeUp();
    }
}

void CarRope::OnOff(bool On) {
  // A repeated signal must not restart the run sound.
  if (On == status) return;
  status = On;
  SetWheels(On);
  StopSound();
  if (On)
    if (SoundManager* sounds = SoundManager::Instance()) curAudio = sounds->PlaySound(soundMove, true);
}

void CarRope::StopSound() {
  // A recycled player may already be playing someone else's sound: only stop our own clip.
  if (AudioRecycle* playing = curAudio.Get(); playing && !playing->IsFree() && playing->Clip() == soundMove)
    playing->Stop();
  curAudio = nullptr;
}

void CarRope::OnDisable() { StopSound(); }
