#pragma once
// A switch of the platform family: it sends its MovePlatforms toward their other end. While
// another switch of the same platforms holds them (`turnOnByOther`), this one keeps out of
// the way. With `keepMove` the platforms run back and forth by themselves while the switch
// is on.
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/DeviceSound.h"

class MovePlatform;

class Switch : public Component {
 public:
  // This switch holds its platforms toggled now.
  bool status = false;
  std::vector<Ref<MovePlatform>> movePlatforms;
  // Colliders on it now.
  int colliderNumber = 0;
  bool keepMove = false;
  // Clip of the switch's own sound.
  std::string audioSource;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("movePlatforms", &Switch::movePlatforms);
    f.Add("keepMove", &Switch::keepMove);
    f.Add("audioSource", &Switch::audioSource);
  }

  virtual void PlaySound();
  virtual void StopSound();
  // Another switch (not this one) of one of these platforms is on.
  virtual bool turnOnByOther() const;
  virtual void ToggleOn();
  virtual void ToggleOff();

  void OnDisable() override { StopSound(); }

 protected:
  DeviceSound sound;
};
