#pragma once
// Boss five's attack. At a bound it stands upright, winds up and leaps (like boss one); at
// the crash of its landing it plays the attack's end, starts a pinecone rain and is stunned
// for `timeBlock` s, walking again at the stun's end only if nothing (a stomp) came between.
//
// The rain falls from a fixed row of drop points made once when the controller starts:
// `maxBullet` points from `start`'s x to `end`'s x, a pinecone over each at twice `start`'s
// height, and a warning marker at `start`'s height over each pair of neighbours (warning k
// midway over pinecones 2k and 2k + 1). At each rain every warning lights with a chance of
// `numberOfRange` percent; 2 s (real time) later the pinecones of each lit warning drop and
// the warnings go out. A pinecone that lands or hits the ball goes out too, and waits for a
// later rain that lights its warning. An odd `maxBullet` is lowered by one at the first
// rain, so its last pair never drops (its warning still can light).
//
// Content, besides BossAttack's: "bulletPref" (a prefab with a Boss5Bullet and a falling
// body), "bulletWarning" (the marker's prefab), "start", "end" (placed points),
// "maxBullet" (at least 2), "numberOfRange" (0..100), "helloTime" (s), "seed" (the draws
// of the warnings: the same seed, the same rains), "soundWarning" (played when a rain
// lights a warning).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Transform.h"
#include "enemies/BossAttack.h"

class BossAttack5 : public BossAttack {
  RQ_COMPONENT(BossAttack5)

 public:
  // Real-time seconds from the warnings lighting to the drop.
  static constexpr float kWarningSeconds = 2.f;

  PrefabRef bulletPref;
  PrefabRef bulletWarning;
  Ref<Transform> start;
  Ref<Transform> end;
  int maxBullet = 6;
  int numberOfRange = 50;
  float helloTime = 2.f;
  int seed = 1;
  std::string soundWarning;
  std::vector<Ref<GameObject>> bulletList;
  std::vector<Ref<GameObject>> warningList;

  template <class F>
  static void DeclareFields(F& f) {
    BossAttack::DeclareFields(f);
    f.Add("bulletPref", &BossAttack5::bulletPref);
    f.Add("bulletWarning", &BossAttack5::bulletWarning);
    f.Add("start", &BossAttack5::start);
    f.Add("end", &BossAttack5::end);
    f.Add("maxBullet", &BossAttack5::maxBullet);
    f.Add("numberOfRange", &BossAttack5::numberOfRange);
    f.Add("helloTime", &BossAttack5::helloTime);
    f.Add("seed", &BossAttack5::seed);
    f.Add("soundWarning", &BossAttack5::soundWarning);
  }

  // After `helloTime` s of real time the boss walks (for content that holds it back).
  void Hello();
  void BeforAttack() override;
  void Attack(Action callback) override;
  // Lights the warnings and, 2 s later, drops the pinecones under the lit ones.
  void fireBullet();
  // The drop of a rain: pinecones back up to their height, those of lit warnings falling.
  void DropBullets();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MakeRow();
  void Block(Action callback);

  std::mt19937 random;
  TweenHandle rain;
};
