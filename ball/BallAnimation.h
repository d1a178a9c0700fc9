#pragma once
// The ball's skeleton, following the ball's state: resting, rolling, a squash at take-off and
// at landing, hurt, lost and won, each with an undying variant shown while that skill runs
// (every animation asked for then, the hit and the lost one included). It also shows the
// ball's blinking and the skin of the ball in use.
//
// Content: the names "idle_Play"/"idle_Play2", "run_Play"/"run_Play2", "hit_Play"/"hit_Play2",
// "lose_Play"/"lose_Play2", "win", and the one-off "jump"/"jump2" and "land"/"land2"
// (empty: none); "skeleton" as for every animation controller.
#include <string>

#include "ball/Ball.h"
#include "core/AnimationController.h"

class BallUndie;

class BallAnimation : public AnimationController {
  RQ_COMPONENT(BallAnimation)

 public:
  std::string idle_Play = "Idle_Play", idle_Play2 = "Idle_Play2";
  std::string run_Play = "Run_Play", run_Play2 = "Run_Play2";
  std::string hit_Play = "Hit_Play", hit_Play2 = "Hit_Play2";
  std::string lose_Play = "Lose_Play", lose_Play2 = "Lose_Play2";
  std::string win = "Win";
  std::string jump = "Jump", jump2;
  std::string land = "Land", land2;
  Ref<::Ball> ball;

  template <class F>
  static void DeclareFields(F& f) {
    AnimationController::DeclareFields(f);
    f.Add("ball", &BallAnimation::ball);
    f.Add("idle_Play", &BallAnimation::idle_Play);
    f.Add("idle_Play2", &BallAnimation::idle_Play2);
    f.Add("run_Play", &BallAnimation::run_Play);
    f.Add("run_Play2", &BallAnimation::run_Play2);
    f.Add("hit_Play", &BallAnimation::hit_Play);
    f.Add("hit_Play2", &BallAnimation::hit_Play2);
    f.Add("lose_Play", &BallAnimation::lose_Play);
    f.Add("lose_Play2", &BallAnimation::lose_Play2);
    f.Add("win", &BallAnimation::win);
    f.Add("jump", &BallAnimation::jump);
    f.Add("jump2", &BallAnimation::jump2);
    f.Add("land", &BallAnimation::land);
    f.Add("land2", &BallAnimation::land2);
  }

  bool Undying() const;
  const std::string& Idle_Play() const { return Undying() ? idle_Play2 : idle_Play; }
  const std::string& Run_Play() const { return Undying() ? run_Play2 : run_Play; }
  const std::string& Hit_Play() const { return Undying() ? hit_Play2 : hit_Play; }
  const std::string& Lose_Play() const { return Undying() ? lose_Play2 : lose_Play; }
  const std::string& Win() const { return win; }
  // The loop the ball's state asks for at the moment ("" for none).
  const std::string& LoopFor(::Ball::Anim anim) const;
  // The animation last started on track 0.
  const std::string& Playing() const { return playing; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void OnCue(::Ball::Cue cue);
  void PlayOnce(const std::string& name);
  Ref<BallUndie> undie;
  std::string playing;
  bool oneShot = false;
};
