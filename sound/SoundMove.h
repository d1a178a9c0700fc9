#pragma once
// The rolling or sliding sound of a body: it plays while the body touches something and
// moves faster than kMinSpeed, and stops when it slows down or leaves the contact. The
// sound is the object's own AudioSource (usually a looped scrape or rumble).
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

struct Collision2D;

class SoundMove : public Component {
  RQ_COMPONENT(SoundMove)

 public:
  // m/s; at or below it the body counts as still.
  static constexpr float kMinSpeed = 1.f;

  void Awake() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionStay2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

  AudioSource* Source() const { return audioSource.Get(); }

 private:
  void Follow();

  Ref<AudioSource> audioSource;
  Ref<Rigidbody2D> rg2d;
};
