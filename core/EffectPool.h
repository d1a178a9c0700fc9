#pragma once
// The catalog of short-lived visual effects (ground cracks, explosions, sparkles) and the
// pool of effect objects made from it. A shown effect is a hidden pooled copy made visible
// for its duration (real time); the pool grows when every copy is in use and never shrinks.
// It sits on the persistent managers object, so the copies live under it across scenes.
//
// Content: { "type": "EffectPool", "effectDataList": [ { "effectName": "GroundCrack", ... } ] }
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/EffectData.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class EffectPool : public Component {
  RQ_COMPONENT(EffectPool)

 public:
  // The value's name is the effectName of its catalog entry.
  enum class EffectName : int32_t { GroundCrack = 0, EnemyBomb = 1 };

  std::vector<EffectData> effectDataList;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("effectDataList", &EffectPool::effectDataList);
  }

  static std::string_view NameOf(EffectName name);

  // Sets where the pooled copies live and makes one empty list per catalog entry. Called
  // once by the data manager's set-up; the first ShowEffect does it with this object
  // otherwise.
  void InitData(Transform* parent);
  bool IsInitialized() const { return _isInitialized; }

  // Shows a copy at `position` (turned so that its up axis points along `direction`, when
  // given) and hides it again after the entry's duration. nullptr (with the reason in the
  // log) when the entry is not in the catalog or its template is missing.
  GameObject* ShowEffect(const EffectData& effectData, Vector3 position);
  GameObject* ShowEffect(const EffectData& effectData, Vector3 position, Vector2 direction);
  GameObject* ShowEffect(EffectName name, Vector3 position, Vector2 direction);

  // A hidden copy of the entry, or a new one when all are in use.
  GameObject* GetEffect(const EffectData& effectData);
  // Copies made so far for an entry (shown or not).
  size_t PoolSize(std::string_view effectName) const;

 private:
  GameObject* Show(const EffectData& effectData, Vector3 position, const Vector2* direction);
  GameObject* NewEffect(const EffectData& effectData, std::vector<Ref<GameObject>>& list);
  const EffectData* Find(std::string_view effectName) const;

  Ref<Transform> _parentTransform;
  std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> _poolDict;
  bool _isInitialized = false;
};

RQ_ENUM_NAMES(EffectPool::EffectName, {"GroundCrack", 0}, {"EnemyBomb", 1})
