#include "core/UIManager.h"

#include "core/UtilGame.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

RQ_REGISTER_COMPONENT(UIManager)

void UIManager::Awake() {
  Singleton::Awake();
  if (!enabled()) return;  // a duplicate registry, on its way out
  for (const PrefabRef& name : prefPageNames) {
    GameObject* tmpl = name.Get();
    PageBase* page = tmpl ? tmpl->GetComponent<PageBase>() : nullptr;
    if (!page) {
      // The prefab library has already said when the file itself is missing.
      if (tmpl) Log::ErrorF("UIManager: page template \"{}\" has no page component; it is left out", name.name);
      continue;
    }
    lstPrefPage.emplace_back(page);
  }
}

void UIManager::Start() {
  UtilGame::SetDataBool("KEY_INSTALL_", true, "none");
  // A page asked for before the registry started (by another page's set-up) stays listed:
  // forgetting it would let a second copy of its type be made later.
  std::erase_if(lstPage, [this](const Ref<PageBase>& page) { return !page || page == home; });
  if (home) {
    lstPage.insert(lstPage.begin(), home);
  } else {
    Log::Error("UIManager: no home page is set");
  }
  if (AutoLoadHome && home) home->Show();
}

GameObject* UIManager::CreatePage(PageBase* pref) {
  return Instantiate(pref->gameObject(), transform());
}

void UIManager::ShowPage(PageBase* page, bool Open) {
  page->gameObject()->SetActive(Open);
  if (!Open) return;
  page->Show();
  BringToFront(page);
}

void UIManager::BringToFront(PageBase* page) { page->transform()->SetAsLastSibling(); }
