/*
 * Shared base of the platform switches, which coordinate through the platforms: each platform's
 * switch list shows who else is holding it.
 */
#include "mechanisms/Switch.h"

#include "mechanisms/MovePlatform.h"

void Switch::PlaySound() { sound.Play(audioSource); }

void Switch::StopSound() { sound.Stop(); }

// The search goes through each platform's own `listSwitch`, so a switch absent from that list is
// not noticed even if it drives the platform.
bool Switch::turnOnByOther() const {
  for (const Ref<MovePlatform>& ref : movePlatforms)
    if (const MovePlatform* platform = ref.Get())
      for (const Ref<Switch>& other : platform->listSwitch)
        if (const Switch* s = other.Get(); s && s != this && s->status) return true;
  return false;
}

void Switch::ToggleOn() {
  if (!keepMove) return;
  for (const Ref<MovePlatform>& ref : movePlatforms)
    if (MovePlatform* platform = ref.Get()) platform->autoMove = true;
}

void Switch::ToggleOff() {
  if (!keepMove) return;
  for (const Ref<MovePlatform>& ref : movePlatforms)
    if (MovePlatform* platform = ref.Get()) platform->autoMove = false;
}
