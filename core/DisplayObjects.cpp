/*
 * Switches listed objects on and off by index, setting each non-empty slot on every call, so the
 * result does not depend on what showed before.
 */
#include "core/DisplayObjects.h"

#include <algorithm>

RQ_REGISTER_COMPONENT(DisplayObjects)

void DisplayObjects::Active(std::span<const int> indexs) {
  if (indexs.size() == 1 && (indexs[0] == kAll || indexs[0] == kNone)) {
    const bool show = indexs[0] == kAll;
    for (const Ref<GameObject>& obj : lstObj)
      if (obj) obj->SetActive(show);
    return;
  }
  // For four objects and {0, 2}, objects 0 and 2 show while 1 and 3 hide; an empty `indexs` hides
  // them all.
  for (size_t i = 0; i < lstObj.size(); ++i) {
    const bool show = std::find(indexs.begin(), indexs.end(), static_cast<int>(i)) != indexs.end();
    if (GameObject* obj = lstObj[i].Get()) obj->SetActive(show);
  }
}

void DisplayObjects::ActiveAll(bool active) { Active({active ? kAll : kNone}); }

bool DisplayObjects::CheckActiveByIndex(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= lstObj.size()) return false;
  const GameObject* obj = lstObj[static_cast<size_t>(index)].Get();
  return obj && obj->activeInHierarchy();
}
