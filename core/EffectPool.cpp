/*
 * Lends out pooled effect objects. The ShowEffect calls end in Show, which sets up the pool if
 * needed, gets a copy from GetEffect, places it and schedules its hiding. A copy's own active flag
 * is the only record of whether it is free, so the delayed hide is also what returns it to the
 * pool.
 */
#include "core/EffectPool.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(EffectPool)

std::string_view EffectPool::NameOf(EffectName name) {
  switch (name) {
    case EffectName::GroundCrack:
      return "GroundCrack";
    case EffectName::EnemyBomb:
      return "EnemyBomb";
  }
  return {};
}

// Starts from empty lists, so copies made before a repeated call are no longer handed out.
void EffectPool::InitData(Transform* parent) {
  _parentTransform = parent;
  _poolDict.clear();
  for (const EffectData& data : effectDataList) {
    if (_poolDict.count(data.effectName)) {
      Log::ErrorF("EffectPool: the catalog lists \"{}\" twice; the first entry is used", data.effectName);
      continue;
    }
    // The lookup alone inserts an empty list, and GetEffect accepts only names that have one.
    _poolDict[data.effectName];
  }
  _isInitialized = true;
}

const EffectData* EffectPool::Find(std::string_view effectName) const {
  for (const EffectData& data : effectDataList)
    if (data.effectName == effectName) return &data;
  return nullptr;
}

size_t EffectPool::PoolSize(std::string_view effectName) const {
  auto it = _poolDict.find(effectName);
  return it == _poolDict.end() ? 0 : it->second.size();
}

// `list` is the pool's own list for this effect; a copy joins it only once it has been made, so a
// failure leaves no empty entry.
GameObject* EffectPool::NewEffect(const EffectData& effectData, std::vector<Ref<GameObject>>& list) {
  GameObject* tmpl = effectData.effectObject.Get();
  if (!tmpl) {
    Log::ErrorF("EffectPool: effect \"{}\" has no template", effectData.effectName);
    return nullptr;
  }
  GameObject* copy = Instantiate(tmpl, _parentTransform.Get(), Vector3::zero());
  if (!copy) return nullptr;
  copy->transform()->SetEulerAngles(Vector3::zero());
  list.emplace_back(copy);
  return copy;
}

// Nothing here marks the copy as taken: until the caller activates it, another call can return the
// same hidden one.
GameObject* EffectPool::GetEffect(const EffectData& effectData) {
  auto it = _poolDict.find(effectData.effectName);
  if (it == _poolDict.end()) {
    Log::ErrorF("EffectPool: \"{}\" is not in the effect catalog", effectData.effectName);
    return nullptr;
  }
  std::vector<Ref<GameObject>>& list = it->second;
  // A copy that went with its scene (a pool parented to a scene object) is no use any more.
  std::erase_if(list, [](const Ref<GameObject>& obj) { return !obj; });
  // The copy's own flag is tested, not its state in the hierarchy, so a shown copy under a hidden
  // parent still counts as in use.
  for (const Ref<GameObject>& obj : list)
    if (!obj->activeSelf()) return obj.Get();
  return NewEffect(effectData, list);
}

GameObject* EffectPool::Show(const EffectData& effectData, Vector3 position, const Vector2* direction) {
  if (!_isInitialized) InitData(transform());
  GameObject* obj = GetEffect(effectData);
  if (!obj) return nullptr;
  obj->SetActive(true);
  Transform* t = obj->transform();
  t->SetPosition(position);
  // A reused copy must not keep the turn of its last showing.
  float angle = 0.f;
  if (direction) {
    const Vector2 up = direction->Normalized();
    // The up axis of an unturned object points at 90 degrees, hence the subtraction: direction (0,
    // 1) gives 0 and (1, 0) gives -90. A direction that normalizes to zero keeps the angle at 0.
    if (up.SqrMagnitude() > 0.f) angle = std::atan2(up.y, up.x) * Mathf::Rad2Deg - 90.f;
  }
  t->SetEulerAngles({0.f, 0.f, angle});
  Ref<GameObject> ref(obj);
  Tween::DelayedCall(
      effectData.effectDuration,
      [ref] {
        if (GameObject* shown = ref.Get()) shown->SetActive(false);
      },
      /*realTime=*/true)
      .SetLink(obj);
  return obj;
}

GameObject* EffectPool::ShowEffect(const EffectData& effectData, Vector3 position) {
  return Show(effectData, position, nullptr);
}

GameObject* EffectPool::ShowEffect(const EffectData& effectData, Vector3 position, Vector2 direction) {
  return Show(effectData, position, &direction);
}

GameObject* EffectPool::ShowEffect(EffectName name, Vector3 position, Vector2 direction) {
  const EffectData* data = Find(NameOf(name));
  if (!data) {
    Log::ErrorF("EffectPool: no effect named \"{}\" in the catalog", NameOf(name));
    return nullptr;
  }
  return Show(*data, position, &direction);
}
