#pragma once
// A level with a boss in it, for the boss tests: the test level's flat ground (top y = 0 from
// x = -20 to 40), an effect pool with the ground crack, and a boss built from content.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/EffectPool.h"
#include "core/EventStruct.h"
#include "enemies/BossBase.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/level/LevelTestSupport.h"

namespace bosstest {

using Status = EnemyBase::EnemyStatus;

// A test boss's content: a round body of radius 1.2 (origin at its middle), its feet's
// trigger, a plain mover, sound and skeleton player without a skeleton, and a 2×1 coin shower.
// `bossType` and `attackType` name its classes; `extra` adds components.
inline std::string BossText(float x, float y, const std::string& bossType = "BossBase",
                            const std::string& attackType = "BossAttack", const std::string& bossFields = "",
                            const std::string& attackFields = "", const std::string& extra = "") {
  return std::string(R"({ "name": "Boss", "layer": 9, "position": [)") + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "components": [
      { "type": "Rigidbody2D", "mass": 20, "freezeRotation": true },
      { "type": "CircleCollider2D", "radius": 1.2, "material": { "friction": 0, "bounciness": 0 } },
      { "type": "BoxCollider2D", "isTrigger": true, "offset": [0, -1.1], "size": [1.4, 0.6] },
      { "type": "TrigerMeasureBefor", "rigi2D": "." },
      { "type": "EnemyMove", "speed": 2, "maxForce": 20000, "moveLeft": true },
      { "type": ")" + bossType + R"(", "heart": 3, "forceBall": 400, "enemyMove": ".", "bossAttack": ".",
        "bossTriger": ".", "bossAnim": ".", "bossSound": ".", "spawnerCoin": ".", "delayAppearTime": 1.6 )" +
         bossFields + R"( },
      { "type": ")" + attackType + R"(", "timeBlock": 2 )" + attackFields + R"( },
      { "type": "BossAnimBase" },
      { "type": "BossSound", "soundAttack": "hit", "soundGetHit": "hit", "soundShock": "hit", "soundDie": "enemy_die" },
      { "type": "SpawnerCoin", "coinPref": "coin", "col": 2, "row": 1, "timeMove": 0.3, "timeDelayCallBack": 1 } )" +
         extra + R"( ],
    "children": [] })";
}

class BossFixture : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    pool = managers->AddComponent<EffectPool>();
    const std::pair<const char*, const char*> effects[] = {{"GroundCrack", "effects/ground_crack"}, {"BallPuff", "effects/fx_puff"},
                                                          {"CheckPoint", "effects/fx_checkpoint"}, {"Coin", "effects/fx_coin"},
                                                          {"EnemyBomb", "effects/enemy_bomb"}};
    for (const auto& [name, prefab] : effects) {
      EffectData entry;
      entry.effectName = name;
      entry.effectObject.name = prefab;
      entry.effectDuration = 1.f;
      pool->effectDataList.push_back(entry);
    }
    data->effectPool = pool;
    StartLevel(0);
    leveltest::StepSeconds(0.3);
  }

  template <class T = BossBase>
  T* Load(const std::string& text) {
    LoadResult loaded = ContentLoader::LoadText(text, "boss fixture", flow->CurMap->transform());
    EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded.root ? loaded.root->GetComponent<T>() : nullptr;
  }
  // A boss standing on the ground at `x`.
  template <class T = BossBase>
  T* Standing(float x, const std::string& bossType = "BossBase", const std::string& attackType = "BossAttack",
              const std::string& bossFields = "", const std::string& attackFields = "") {
    T* boss = Load<T>(BossText(x, 1.2f, bossType, attackType, bossFields, attackFields));
    leveltest::Step();
    return boss;
  }

  // A boss from its prefab in content/prefabs/bosses, its middle at (x, y).
  template <class T>
  T* FromPrefab(const std::string& prefab, float x, float y) {
    T* boss = Load<T>("{ \"name\": \"Boss\", \"prefab\": \"bosses/" + prefab + "\", \"position\": [" + std::to_string(x) + ", " +
                      std::to_string(y) + "] }");
    leveltest::Step();
    return boss;
  }
  // Steps until `done` or `limit` seconds; true when it held.
  static bool Within(double limit, const std::function<bool()>& done) { return leveltest::SecondsUntil(done, limit) > 0.0; }

  GameObject* Ground() const { return MapObject("Ground"); }
  // A contact with `other` at a world point, as the physics reports it to the boss.
  static Collision2D ContactWith(GameObject* other, Vector2 point) {
    Collision2D c;
    c.gameObject = other;
    c.transform = other ? other->transform() : nullptr;
    c.contactCount = 1;
    c.points[0].point = point;
    return c;
  }
  // A contact under the boss (its lowest point), or at its side.
  static Collision2D Under(const BossBase& boss, GameObject* other) {
    return ContactWith(other, boss.transform()->position().xy() + Vector2{0.f, -1.2f});
  }
  static Collision2D Beside(const BossBase& boss, GameObject* other, float side) {
    return ContactWith(other, boss.transform()->position().xy() + Vector2{side * 1.2f, 0.f});
  }
  // A static box tagged `tag` at a world point.
  GameObject* Block(const std::string& tag, Vector2 at, Vector2 size) {
    const std::string text = R"({ "name": "Block", "tag": ")" + tag + R"(", "position": [)" + std::to_string(at.x) + ", " +
                             std::to_string(at.y) + R"(], "components": [ { "type": "BoxCollider2D", "size": [)" +
                             std::to_string(size.x) + ", " + std::to_string(size.y) + "] } ] }";
    LoadResult loaded = ContentLoader::LoadText(text, "block", flow->CurMap->transform());
    EXPECT_TRUE(loaded.ok());
    return loaded.root;
  }
  // The ball held still in the air at `at`, so a direct call shows only what the boss gave it.
  void HoldBall(Vector2 at) {
    PutBall(at);
    ball->Body()->SetGravityScale(0.f);
  }
  // The ball's speed change (m/s) from a boss's knock.
  float Knock(const BossBase& b) const { return b.forceBall * Time::fixedDeltaTime() / ball->Body()->mass(); }

  EffectPool* pool = nullptr;
};

}  // namespace bosstest
