/*
 * Exercises the page registry with page types that count their own Init and Show calls. The
 * fixture builds an inactive registry holding one live home page and two hidden templates; a test
 * may change its fields, then activates it and asks for pages by type. Results are read from the
 * live page list, the counters and the order of the child transforms.
 */
#include "core/UIManager.h"

#include <gtest/gtest.h>

#include "core/UtilGame.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::Step;

// Neither override calls the base class, so the active state the tests see on these pages does not
// come from their Show method.
class CountingPage : public PageBase {
 public:
  void Init() override { ++inits; }
  void Show() override { ++shows; }
  int inits = 0;
  int shows = 0;
};

class ShopTestPage : public CountingPage {
  RQ_COMPONENT(ShopTestPage)
};
class SpinTestPage : public CountingPage {
  RQ_COMPONENT(SpinTestPage)
};
class HomeTestPage : public CountingPage {
  RQ_COMPONENT(HomeTestPage)
};
// Has neither a component registration nor a template, so a request for it has nothing to find or
// copy.
class NeverMadePage : public PageBase {};

RQ_REGISTER_COMPONENT(ShopTestPage)
RQ_REGISTER_COMPONENT(SpinTestPage)
RQ_REGISTER_COMPONENT(HomeTestPage)

class UIManagerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The install flag lives in the preferences, so one left by an earlier test would break the
    // check that it starts out false.
    PlayerPrefs::DeleteAll();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* pagesObject = GameObject::Create("Pages", canvas->transform());
    pagesObject->SetActive(false);  // fields first, as content sets them
    ui = pagesObject->AddComponent<UIManager>();
    GameObject* homeObject = GameObject::Create("Home", pagesObject->transform());
    home = homeObject->AddComponent<HomeTestPage>();
    ui->home = home;
    ui->lstPrefPage.emplace_back(Template<ShopTestPage>("Shop"));
    ui->lstPrefPage.emplace_back(Template<SpinTestPage>("Spin"));
  }

  template <class T>
  T* Template(const char* name) {
    GameObject* t = World::Get().CreateTemplate(name, nullptr);
    t->SetActive(false);  // pages are made hidden
    return t->AddComponent<T>();
  }

  // Call this after changing registry fields: the object stays inactive until here, so startup
  // sees the final values.
  void StartRegistry() {
    ui->gameObject()->SetActive(true);
    Step();
  }

  template <class T>
  size_t LiveCount() const {
    size_t n = 0;
    // The cast gives null for another page type and for an empty entry, so each adds 0 and a match
    // adds 1.
    for (const auto& page : ui->lstPage) n += dynamic_cast<T*>(page.Get()) != nullptr;
    return n;
  }

  UIManager* ui = nullptr;
  HomeTestPage* home = nullptr;
};

TEST_F(UIManagerTest, StartListsTheHomePageShowsItAndStoresTheInstallFlag) {
  // The fallback is false here and below, so the later true can only come from a stored value.
  EXPECT_FALSE(UtilGame::GetBool("KEY_INSTALL_", false));
  StartRegistry();
  ASSERT_EQ(ui->lstPage.size(), 1u);
  EXPECT_EQ(ui->lstPage[0].Get(), home);
  EXPECT_EQ(home->shows, 1);
  EXPECT_TRUE(UtilGame::GetBool("KEY_INSTALL_", false));
}

TEST_F(UIManagerTest, WithoutAutoLoadTheHomePageIsNotShown) {
  ui->AutoLoadHome = false;
  StartRegistry();
  EXPECT_EQ(home->shows, 0);
}

TEST_F(UIManagerTest, APageTypeIsMadeOnceAndShownEachTime) {
  StartRegistry();
  ui->Show<ShopTestPage>(true);
  ShopTestPage* first = ui->GetPageByType<ShopTestPage>();
  ui->Show<ShopTestPage>(true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ui->GetPageByType<ShopTestPage>(), first);
  EXPECT_EQ(LiveCount<ShopTestPage>(), 1u);
  // Two requests give two shows but one setup, because the second request reuses the live copy.
  EXPECT_EQ(first->shows, 2);
  EXPECT_EQ(first->inits, 1) << "set up once, when first shown";
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
  EXPECT_EQ(first->transform()->parent(), ui->transform()) << "made under the registry";
  EXPECT_FALSE(first->gameObject()->IsTemplate());
  ASSERT_EQ(ui->lstPage.size(), 2u);
  EXPECT_EQ(ui->lstPage[1].Get(), first);
}

TEST_F(UIManagerTest, ShowFalseMakesTheNeverOpenedPageAndLeavesItHidden) {
  StartRegistry();
  ui->Show<SpinTestPage>(false);
  SpinTestPage* spin = ui->GetPageByType<SpinTestPage>();
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->gameObject()->activeSelf());
  EXPECT_EQ(spin->shows, 0);
  ui->Show<SpinTestPage>(true);
  EXPECT_EQ(LiveCount<SpinTestPage>(), 1u);
  EXPECT_EQ(spin->shows, 1);
}

TEST_F(UIManagerTest, ClosingHidesWithoutDestroying) {
  StartRegistry();
  ui->Show<ShopTestPage>(true);
  ShopTestPage* shop = ui->GetPageByType<ShopTestPage>();
  ui->Show<ShopTestPage>(false);
  // A frame passes before the checks, so a destruction put off to the end of the frame would be
  // noticed too.
  Step();
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_EQ(ui->GetPageByType<ShopTestPage>(), shop);
}

TEST_F(UIManagerTest, TheAskedForPageComesToTheFront) {
  StartRegistry();
  ui->Show<ShopTestPage>(true);
  ui->Show<SpinTestPage>(true);
  // The lookup itself reorders: Shop was opened before Spin and so sits behind it, yet merely
  // asking for Shop makes it the last child, which is drawn on top.
  ShopTestPage* shop = ui->GetPageByType<ShopTestPage>();
  const auto& siblings = ui->transform()->Children();
  EXPECT_EQ(siblings.back(), shop->transform());
}

TEST_F(UIManagerTest, ATypeWithoutPageOrTemplateGivesNothing) {
  StartRegistry();
  EXPECT_EQ(ui->GetPageByType<NeverMadePage>(), nullptr);
  ui->Show<NeverMadePage>(true);  // nothing to show: no effect
  EXPECT_EQ(ui->lstPage.size(), 1u);
}

TEST_F(UIManagerTest, TheFixedPagesAreReadAsTheirOwnType) {
  StartRegistry();
  EXPECT_EQ(ui->Home<HomeTestPage>(), home);
  // Asking for the home page as a type it does not have yields null rather than a wrongly cast
  // pointer.
  EXPECT_EQ(ui->Home<ShopTestPage>(), nullptr);
  EXPECT_EQ(ui->RewardPage(), nullptr);
}

TEST_F(UIManagerTest, PageTemplatesComeFromPrefabsNamedInContent) {
  LogCapture log;
  const char* text = R"({ "name": "Pages", "components": [
      { "type": "UIManager", "AutoLoadHome": false, "lstPrefPage": ["pages/no_such_page"] } ] })";
  LoadResult r = ContentLoader::LoadText(text, "pages.json");
  ASSERT_NE(r.root, nullptr);
  auto* fromContent = r.root->GetComponent<UIManager>();
  ASSERT_NE(fromContent, nullptr);
  // A name that cannot be resolved is dropped and logged, leaving no null entry in the list, and
  // the rest of the content still loads.
  EXPECT_TRUE(fromContent->lstPrefPage.empty());
  EXPECT_TRUE(log.Contains("no_such_page", LogLevel::Error));
}

}  // namespace
