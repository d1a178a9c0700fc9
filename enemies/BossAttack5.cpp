/*
 * Runs boss five's leap and the pinecone rain that follows its landing. A bound leads to
 * BeforAttack, which turns the boss upright, winds up and jumps; the hard landing comes back
 * through Attack, then Block, which starts the rain and the stun together. MakeRow has to fill the
 * two lists first, since fireBullet and DropBullets reuse its objects and pair them by index. The
 * inherited `tween` holds the turn and `rain` the drop, so stopping one leaves the other running.
 */
#include "enemies/BossAttack5.h"

#include "core/LevelAudio.h"
#include "enemies/BossAnimBase.h"
#include "enemies/BossBase.h"
#include "enemies/EnemyMove.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(BossAttack5)

using Status = EnemyBase::EnemyStatus;

// Seeded once, so successive rains continue one sequence of draws. A negative seed wraps: -1
// becomes 4294967295.
void BossAttack5::Awake() { random.seed(static_cast<uint32_t>(seed)); }

void BossAttack5::Start() { MakeRow(); }

void BossAttack5::OnDisable() {
  BossAttack::OnDisable();
  rain.Kill();
}

void BossAttack5::OnDestroy() {
  BossAttack::OnDestroy();
  rain.Kill();
}

void BossAttack5::MakeRow() {
  const Transform* from = start.Get();
  const Transform* to = end.Get();
  if (!from || !to || maxBullet < 2 || !bulletPref || !bulletWarning) {
    Log::ErrorF("BossAttack5 on \"{}\" needs start, end, bulletPref, bulletWarning and maxBullet of at least 2 (has {}); "
                "no pinecone rain",
                gameObject()->name, maxBullet);
    return;
  }
  const int n = maxBullet;
  const Vector3 a = from->position();
  // n points leave n - 1 gaps, hence the minimum of 2. With start at (0, 5), end at x = 10 and 6
  // points, the step is 2: pinecones at x = 0, 2, 4, 6, 8, 10 and height 10, warnings at x = 1, 5,
  // 9 and height 5.
  const float step = (to->position().x - a.x) / static_cast<float>(n - 1);
  const float high = 2.f * a.y;
  // The row belongs to the level, not to the boss: it stays when the boss goes.
  Transform* parent = transform()->parent();
  auto make = [parent](const PrefabRef& prefab, Vector3 at, std::vector<Ref<GameObject>>& into) {
    GameObject* made = PrefabLibrary::Instantiate(prefab.name, parent, at);
    if (!made) return;
    made->transform()->SetEulerAngles(Vector3::zero());
    made->SetActive(false);
    into.emplace_back(made);
  };
  for (int i = 0; i < n; i += 2) {
    const float x = a.x + step * static_cast<float>(i);
    make(bulletWarning, {x + step * 0.5f, a.y, 0.f}, warningList);
    make(bulletPref, {x, high, 0.f}, bulletList);
    make(bulletPref, {x + step, high, 0.f}, bulletList);
  }
}

void BossAttack5::Hello() {
  tween.Kill();
  Ref<BossAttack5> self(this);
  tween = Tween::DelayedCall(
              helloTime,
              [self] {
                BossAttack5* attack = self.Get();
                if (BossBase* owner = attack ? attack->Boss() : nullptr) owner->status = Status::Normal;
              },
              /*realTime=*/true)
              .SetLink(this);
}

void BossAttack5::BeforAttack() {
  BossBase* owner = boss.Get();
  if (!owner) return;
  tween.Kill();
  Ref<BossAttack5> self(this);
  owner->TurnUpright(kTurnSeconds, [self] {
    BossAttack5* attack = self.Get();
    BossBase* b = attack ? attack->boss.Get() : nullptr;
    if (!b) return;
    // Set only once the turn is done: until then the boss can still be Normal, and another bound
    // starts the turn afresh. Rotation is then frozen to keep the leap upright.
    b->status = Status::Attack;
    b->FreezeRotation(true);
    auto leap = [self] {
      BossAttack5* a = self.Get();
      BossBase* bb = a ? a->boss.Get() : nullptr;
      if (!bb || bb->status != Status::Attack) return;
      bb->PlayDefault(true);
      if (EnemyMove* move = bb->EnemyMove()) move->Jump();
    };
    BossAnimBase* anim = b->BossAnim();
    if (anim && !anim->anim_ATK_Start.empty())
      anim->SetAnim(0, anim->anim_ATK_Start, false, leap);
    else
      leap();
  }, tween);
}

void BossAttack5::Attack(Action callback) {
  BossBase* owner = boss.Get();
  if (!owner) return;
  Ref<BossAttack5> self(this);
  AfterEndAnimation([self, callback] {
    if (BossAttack5* attack = self.Get()) attack->Block(callback);
  });
}

void BossAttack5::Block(Action callback) {
  BossBase* owner = boss.Get();
  // A boss beaten during the end animation neither starts a rain nor enters the stun.
  if (!owner || owner->status == Status::Die) return;
  fireBullet();
  StunInBlock(callback);
}

void BossAttack5::fireBullet() {
  if (maxBullet % 2 != 0) --maxBullet;
  std::uniform_int_distribution<int> draw(0, 99);
  int lit = 0;
  for (const Ref<GameObject>& warning : warningList) {
    GameObject* marker = warning.Get();
    // Drawn even for a missing marker, so each warning uses one number per rain and later draws
    // keep their place. At 50, draws 0 to 49 light it; at 0 none do, at 100 all do.
    const int r = draw(random);
    if (marker && r < numberOfRange) {
      marker->SetActive(true);
      ++lit;
    }
  }
  if (lit > 0) LevelAudio::PlaySound(soundWarning);
  if (Trace::Enabled()) {
    nlohmann::ordered_json where = nlohmann::ordered_json::array();
    for (const Ref<GameObject>& warning : warningList)
      if (const GameObject* marker = warning.Get(); marker && marker->activeSelf()) where.push_back(marker->transform()->position().x);
    Trace::Event("boss", {{"move", "rain"}, {"warnings", lit}, {"at", where}});
  }
  // A new rain within the wait replaces the pending drop; markers already lit stay lit and drop
  // with the new one.
  rain.Kill();
  Ref<BossAttack5> self(this);
  rain = Tween::DelayedCall(
             kWarningSeconds,
             [self] {
               if (BossAttack5* attack = self.Get()) attack->DropBullets();
             },
             /*realTime=*/true)
             .SetLink(this);
}

void BossAttack5::DropBullets() {
  const Transform* from = start.Get();
  const float high = from ? 2.f * from->position().y : 0.f;
  // Pinecones are reused, so height and speed are reset before the lit ones are switched on;
  // otherwise one would resume from where its last fall ended.
  for (const Ref<GameObject>& bullet : bulletList) {
    GameObject* cone = bullet.Get();
    if (!cone) continue;
    const Vector3 at = cone->transform()->position();
    cone->transform()->SetPosition({at.x, high, at.z});
    if (Rigidbody2D* body = cone->GetComponent<Rigidbody2D>()) body->SetVelocity(Vector2::zero());
  }
  const size_t bullets = bulletList.size();
  for (int i = 0; i < maxBullet; i += 2) {
    const size_t k = static_cast<size_t>(i / 2);
    const GameObject* marker = k < warningList.size() ? warningList[k].Get() : nullptr;
    if (!marker || !marker->activeSelf()) continue;
    for (size_t j : {static_cast<size_t>(i), static_cast<size_t>(i) + 1})
      if (j < bullets)
        if (GameObject* cone = bulletList[j].Get()) cone->SetActive(true);
  }
  // Put out last, because the loop above reads their active state to choose what drops.
  for (const Ref<GameObject>& warning : warningList)
    if (GameObject* marker = warning.Get()) marker->SetActive(false);
}
