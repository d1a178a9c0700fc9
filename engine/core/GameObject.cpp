/*
 * Creates, copies, switches and destroys game objects by handing the work to the World singleton,
 * which owns them. The free functions ignore null, so callers may pass a reference that has
 * already gone empty.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
  World& w = World::Get();
  // A child joins its parent's scene, which need not be the active one.
  return w.CreateObject(std::move(objectName), parent, parent ? parent->gameObject()->scene() : w.ActiveSceneHandle());
}

std::string GameObject::Origin() const {
  if (!originFile) return {};
  return *originFile + ": " + (originPath.empty() ? std::string("/") : originPath);
}

std::string GameObject::Describe() const {
  // Falls back to the bare name while no transform is attached yet.
  std::string out = "\"" + (transformComponent ? transformComponent->Path() : name) + "\"";
  if (originFile) out += " (from " + Origin() + ")";
  return out;
}

bool GameObject::IsTemplate() const { return sceneHandle == kTemplateScene; }

void GameObject::SetActive(bool active) {
  if (activeSelfFlag == active) return;
  activeSelfFlag = active;
  Transform* p = transformComponent ? transformComponent->parent() : nullptr;
  // A root counts as having an active parent. Under an inactive parent the World gets false, so
  // setting this flag alone need not make the object active.
  World::Get().OnActiveChanged(this, p ? p->gameObject()->activeInHierarchy() : true);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (dynamic_cast<Transform*>(component.get()) && transformComponent) {
    Log::ErrorF("GameObject \"{}\" already has a Transform", name);
    return nullptr;
  }
  Component* raw = component.get();
  // Owner and list entry are set before the World is told, so its handler can already reach the
  // object through the component.
  raw->owner = this;
  components.push_back(std::move(component));
  World::Get().OnComponentAttached(raw);
  return raw;
}

void Destroy(GameObject* object) {
  if (object) World::Get().DestroyLater(object);
}

void Destroy(Component* component) {
  if (component) World::Get().DestroyLater(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Get().MarkPersistent(object);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  World& w = World::Get();
  return w.Copy(original, parent, parent ? parent->gameObject()->scene() : w.ActiveSceneHandle());
}

GameObject* Instantiate(const GameObject* original, Transform* parent, Vector3 worldPosition) {
  if (!original) return nullptr;
  World& w = World::Get();
  // Points at this call's own parameter, so Copy must use the position before returning.
  return w.Copy(original, parent, parent ? parent->gameObject()->scene() : w.ActiveSceneHandle(), &worldPosition);
}
