#pragma once
// A named thing in a scene: a transform plus the components that give it behaviour.
// Objects are created and owned by the World; game code holds them through Ref<> when it
// keeps them across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or under `parent`, in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  // Where the object was authored ("content/levels/GrassField/00.json: /children/3"), for
  // errors found while it plays; empty for objects made by code.
  std::string Origin() const;
  void SetOrigin(std::shared_ptr<const std::string> file, std::string jsonPath) {
    originFile = std::move(file);
    originPath = std::move(jsonPath);
  }
  const std::shared_ptr<const std::string>& OriginFile() const { return originFile; }
  const std::string& OriginPath() const { return originPath; }
  // The object's path in its scene followed by where it was authored, for error messages.
  std::string Describe() const;

  Transform* transform() const { return transformComponent; }
  bool activeSelf() const { return activeSelfFlag; }
  bool activeInHierarchy() const { return activeHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // The scene this object belongs to (see SceneManager); kPersistentScene when it survives loads.
  int scene() const { return sceneHandle; }
  // A template (prefab) is never updated, drawn or found; it is only copied.
  bool IsTemplate() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (!c->IsDestroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
      if (!c->IsDestroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transformComponent->Children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeHierarchy) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transformComponent->Children())
      child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transformComponent; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class World;
  friend class Transform;
  GameObject() = default;
  void RefreshActiveInHierarchy(bool parentActive);

  std::vector<std::unique_ptr<Component>> components;  // [0] is the transform
  Transform* transformComponent = nullptr;
  bool activeSelfFlag = true;
  bool activeHierarchy = true;
  int sceneHandle = 0;
  std::shared_ptr<const std::string> originFile;
  std::string originPath;
  size_t registryIndex = static_cast<size_t>(-1);
};

template <class T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner ? owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// Scene-wide operations, shaped like the engine calls game code is written against.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
// Deep copy of a template tree with every component and field value; references inside
// the copied tree point into the copy. The copy goes into the active scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent, Vector3 worldPosition);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
  return copy ? copy->GetComponent<T>() : nullptr;
}
