#pragma once
// The platforms that the platform switches (SwitchButton, SwitchLever) drive: each travels
// between a start and an end, or turns between a rest angle and a turned angle, on command
// or by itself (`autoMove`). `direction` names the end it is heading for or resting at;
// each switch press or release sends it toward the other one.
#include <string>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/DeviceSound.h"
// The switches are complete here: the platform reads their fields through its references.
#include "mechanisms/Switch.h"

#include "engine/physics/Rigidbody2D.h"

class MovePlatform : public Component {
 public:
  enum class MovePlatformDirection : int { START = -1, END = 1 };

  // The switches that drive this platform.
  std::vector<Ref<Switch>> listSwitch;
  // The platform's body; its own when left empty.
  Ref<Rigidbody2D> rb;
  // Clip of the movement sound, looped while the platform moves.
  std::string audioSource;
  // Units per second, or degrees per second for the turning platforms.
  float speed = 2.f;
  MovePlatformDirection direction = MovePlatformDirection::START;
  bool autoMove = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("listSwitch", &MovePlatform::listSwitch);
    f.Add("rb", &MovePlatform::rb);
    f.Add("audioSource", &MovePlatform::audioSource);
    f.Add("speed", &MovePlatform::speed);
    f.Add("direction", &MovePlatform::direction);
    f.Add("autoMove", &MovePlatform::autoMove);
  }

  static float Sign(MovePlatformDirection d) { return static_cast<float>(static_cast<int>(d)); }
  static MovePlatformDirection Other(MovePlatformDirection d) {
    return d == MovePlatformDirection::START ? MovePlatformDirection::END : MovePlatformDirection::START;
  }

  virtual void PlaySound();
  virtual void StopSound();
  virtual void MoveToEnd() { PlaySound(); }
  virtual void MoveToStart() { PlaySound(); }

  void Awake() override;
  void OnDisable() override;

 protected:
  Rigidbody2D* Body() const { return rb.Get(); }

 private:
  DeviceSound sound;
};

RQ_ENUM_NAMES(MovePlatform::MovePlatformDirection, {"START", -1}, {"END", 1})
