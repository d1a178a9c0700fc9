#pragma once
// The ball's movement: the three controls turn into impulses on the ball's body, given in
// the fixed step. Moving adds `speed` every step (less in the air); nothing here caps the
// speed, the body's damping does. A held jump takes off again at every landing.
//
// Resting: with no control held, a ball on the ground that has slowed to kRestSpeed is
// stopped dead at every step and cannot turn, so it stays put on a slope instead of
// creeping down it.
#include <functional>

#include "engine/content/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Ball;
class GameObject;
class MoveBackConner;
class Rigidbody2D;
class Transform;

class BallMove : public Component {
  RQ_COMPONENT(BallMove)
 public:
  // Tuning of the ball, set on its content.
  float speed = 0.f;         // horizontal impulse per fixed step on the ground (N·s)
  float percentInSky = 0.f;  // share of that impulse while airborne
  float percentJump = 0.f;   // share of the horizontal velocity kept at take-off
  float force = 0.f;         // vertical take-off impulse (N·s)

  bool IsMoving = false;     // a direction control is active
  bool IsJumping = false;    // the jump control is held
  bool isJumping = false;    // took off and has not landed yet
  float curSpeed = 0.f;      // +speed after right, -speed after left
  float _isIdleTimer = 0.f;  // seconds resting on the ground with no control active
  Ref<GameObject> objButtom;  // what the ball stood on in the last moving step
  Ref<::MoveBackConner> moveBackConner;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("speed", &BallMove::speed);
    f.Add("percentInSky", &BallMove::percentInSky);
    f.Add("percentJump", &BallMove::percentJump);
    f.Add("force", &BallMove::force);
  }

  // Slower than this (m/s) on the ground with no control held, the ball is stopped.
  static constexpr float kRestSpeed = 0.05f;
  // Resting this long (s) turns the ball back upright, over kUprightSeconds.
  static constexpr float kUprightDelay = 0.5f;
  static constexpr float kUprightSeconds = 0.1f;
  // Turn of the ball per step while it pushes a block back (degrees).
  static constexpr float kPushTurnDegrees = 5.f;

  Vector2 CurVelocity() const;
  Rigidbody2D* Rigi2D() const { return rigi2D.Get(); }
  bool IsRight() const { return curSpeed > 0.f; }

  // Binds the owner (the ball calls it when it is created).
  void Init(Ball* owner);

  void MoveRight();
  void MoveLeft();
  // Lets go of the direction; the ball keeps its momentum.
  void Stop();
  // Holds the jump control; the take-off itself happens in the fixed step.
  void Jump();
  void StopJump();
  // Take-off: the vertical velocity is dropped, the horizontal one scaled by percentJump,
  // and force × percent pushes the ball up. Also used by level start, stomps, the mushroom.
  void JumpAddForce(float percent);
  // An impulse on the ball (N·s): enemies and bosses knock it away.
  void AddForce(Vector2 impulse);
  // A carried ball is set down under the level's map before it takes off.
  void SetNullPerent();

  // Set by the ball's elevator-riding link: lets go of the elevator at take-off.
  std::function<void()> releaseMoveObstacle;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Move(float signedSpeed);
  void JumpCheck();
  // Pushing a block back: true when it applied (then the ball gets no impulse this step).
  bool PushBlockBack(GameObject& below);
  void TurnUpright();

  Ref<Rigidbody2D> rigi2D;
  Ref<Ball> ball;
  TweenHandle tweenUpright;
  bool restLock = false;
  Vector2 lastVelocity;  // the body's velocity at the previous fixed step  // the rotation is locked because the ball rests, not by the content
};
