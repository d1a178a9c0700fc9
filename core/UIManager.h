#pragma once
// The page registry of the home scene. The home page is always there; every other page is
// made from its template the first time it is asked for, lives under the registry's
// object from then on, and is only hidden when closed. The registry and its pages are made
// afresh every time the home scene opens.
//
//   UIManager::Instance()->Show<ShopCS>(true);
//   if (auto* rate = UIManager::Instance()->GetPageByType<RateUsPage>()) ...
//
// Content: "AutoLoadHome": true, "home": "Canvas/Home", "lstPrefPage": ["pages/shop", ...]
// (prefab names under content/prefabs/; templates are best authored hidden).
#include <string>
#include <vector>

#include "core/PageBase.h"
#include "core/Singleton.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"

class UIManager : public Singleton<UIManager> {
  RQ_COMPONENT(UIManager)

 public:
  // Show the home page as soon as the registry starts.
  bool AutoLoadHome = true;
  Ref<PageBase> home;
  Ref<PageBase> rewardPage;
  Ref<PageBase> settingPage;
  Ref<PageBase> rewardBall;
  // Page templates, one per page type, in the order they are searched.
  std::vector<Ref<PageBase>> lstPrefPage;
  // The live pages in creation order; the home page first.
  std::vector<Ref<PageBase>> lstPage;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("AutoLoadHome", &UIManager::AutoLoadHome);
    f.Add("home", &UIManager::home);
    f.Add("rewardPage", &UIManager::rewardPage);
    f.Add("settingPage", &UIManager::settingPage);
    f.Add("rewardBall", &UIManager::rewardBall);
    f.Add("lstPrefPage", &UIManager::prefPageNames);
  }

  // The four fixed pages, as the type the caller knows them by (nullptr when missing or
  // of another type).
  template <class T = PageBase>
  T* Home() const {
    return dynamic_cast<T*>(home.Get());
  }
  template <class T = PageBase>
  T* RewardPage() const {
    return dynamic_cast<T*>(rewardPage.Get());
  }
  template <class T = PageBase>
  T* SettingPage() const {
    return dynamic_cast<T*>(settingPage.Get());
  }
  template <class T = PageBase>
  T* RewardBall() const {
    return dynamic_cast<T*>(rewardBall.Get());
  }

  // The live page of type T brought to the front, else a new one made from the first
  // template of type T; nullptr when there is neither. A type is made at most once.
  template <class T>
  T* GetPageByType() {
    for (const Ref<PageBase>& page : lstPage)
      if (T* t = dynamic_cast<T*>(page.Get())) {
        BringToFront(t);
        return t;
      }
    for (const Ref<PageBase>& pref : lstPrefPage)
      if (dynamic_cast<T*>(pref.Get())) {
        GameObject* copy = CreatePage(pref.Get());
        T* page = copy ? copy->GetComponent<T>() : nullptr;
        if (page) {
          lstPage.emplace_back(page);
          BringToFront(page);
        }
        return page;
      }
    return nullptr;
  }

  // Opens (shows, fills, brings to the front) or hides the page of type T, creating it
  // first when needed.
  template <class T>
  void Show(bool Open) {
    T* page = GetPageByType<T>();
    if (!page) return;
    ShowPage(page, Open);
  }

  void Awake() override;
  void Start() override;

 private:
  // A copy of the template's object under the registry's object.
  GameObject* CreatePage(PageBase* pref);
  void ShowPage(PageBase* page, bool Open);
  static void BringToFront(PageBase* page);

  std::vector<PrefabRef> prefPageNames;
};
