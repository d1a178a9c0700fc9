/*
 * Runs a reward popup from opening to credit. Both Show overloads reset the page, copy the
 * caller's list and branch on its size: ShowTypeOne fills the large view at once, while
 * ShowTypeTwo starts the ShowItemEffect routine over the grid. Both paths end in ShowButton,
 * except that a lone ball goes to the ball popup and closes this page. While revealing is set,
 * both claims are refused; isKeepStop holds the routine while a ball popup is open. Claim and
 * ClaimAds build their stacks from the stored list and pass them to GetReward.
 */
#include "meta/RewardPage.h"

#include <algorithm>

#include "ads/AdsBridge.h"
#include "core/Extentions.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "level/CollectItemController.h"
#include "meta/RewardBall.h"

RQ_REGISTER_COMPONENT(RewardPage)

namespace {

// Gives the start point of an icon's flight. A missing widget, or one without a RectTransform,
// yields the zero point, so GetReward can pass a grid cell that does not exist.
Vector3 ScreenPointOf(Component* widget) {
  if (!widget) return {};
  if (auto* rect = widget->GetComponent<RectTransform>()) {
    const Vector2 c = rect->ScreenCenter();
    return {c.x, c.y, 0.f};
  }
  return {};
}

}  // namespace

void RewardPage::Init() {
  // ShowItemEffect dereferences this wait without a check, so Init must run before several rewards
  // are shown. A later change to time_RenderReward has no effect on it.
  timewait_Render.emplace(time_RenderReward);
  if (Button* b = btn_Claim.Get()) b->onClick.AddListener([this] { Claim(); });
  if (Button* b = btn_NoThanks.Get()) b->onClick.AddListener([this] { Claim(); });
  if (Button* b = btn_ClaimAds.Get()) b->onClick.AddListener([this] { ClaimAds(); });
  if (!btn_Claim || !btn_ClaimAds || !btn_NoThanks)
    Log::ErrorF("RewardPage {}: btn_Claim, btn_ClaimAds and btn_NoThanks must all be set", transform()->Path());
}

void RewardPage::OnDisable() { StopAll(); }

// Returns the page to rest, both before a new Show and when it is disabled. Clearing the flags
// matters as much as stopping the routine: a reveal cut off halfway would leave revealing set, and
// both claims would then be ignored.
void RewardPage::StopAll() {
  if (reveal) StopCoroutine(reveal);
  reveal = {};
  revealing = false;
  isKeepStop = false;
  tween.Kill();
}

void RewardPage::Show(std::span<const ItemStack> items, bool canx2_) {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  StopAll();
  isLstItem = true;
  // The list is copied because the reveal and the claim read it long after this call, when the
  // caller's span may be gone. isLstItem tells the other methods which of the two lists is live.
  lstItem.assign(items.begin(), items.end());
  lstPack.clear();
  Extentions::SetActive(btn_ClaimAds.Get(), false);
  Extentions::SetActive(btn_NoThanks.Get(), false);
  if (Image* ring = borderCountDown.Get()) ring->SetFillAmount(1.f);
  canx2 = canx2_;
  if (DisplayObjects* style = btnStyle.Get()) style->Active({canx2 ? 0 : 1});
  // An empty list stops here, before ShowButton, so the video and no-thanks buttons stay hidden.
  if (lstItem.empty()) return;
  if (lstItem.size() == 1)
    ShowTypeOne(lstItem.front(), nullptr);
  else
    ShowTypeTwo(RewardCount());
}

void RewardPage::Show(std::span<const Pack> packs, bool canx2_) {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  StopAll();
  isLstItem = false;
  lstPack.assign(packs.begin(), packs.end());
  lstItem.clear();
  Extentions::SetActive(btn_ClaimAds.Get(), false);
  Extentions::SetActive(btn_NoThanks.Get(), false);
  if (Image* ring = borderCountDown.Get()) ring->SetFillAmount(1.f);
  canx2 = canx2_;
  if (DisplayObjects* style = btnStyle.Get()) style->Active({canx2 ? 0 : 1});
  if (lstPack.empty()) return;
  // The view gets the whole pack to show, while the stack from RewardAt only decides whether this
  // is a ball.
  if (lstPack.size() == 1)
    ShowTypeOne(RewardAt(0), &lstPack.front());
  else
    ShowTypeTwo(RewardCount());
}

int RewardPage::RewardCount() const {
  return static_cast<int>(isLstItem ? lstItem.size() : lstPack.size());
}

// An index past the end or a pack without rewards gives a default stack instead of failing, so
// ClaimStacks keeps one entry per reward and its indexes match the grid cells.
ItemStack RewardPage::RewardAt(size_t index) const {
  if (isLstItem) return index < lstItem.size() ? lstItem[index] : ItemStack{};
  if (index >= lstPack.size() || lstPack[index].LstReward().empty()) return {};
  return lstPack[index].LstReward().front();
}

// Null when there is no UIManager or it has no such popup. A single ball is then shown like any
// other reward, and a reveal goes on without pausing.
RewardBall* RewardPage::BallPopup() const {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->RewardBall<::RewardBall>() : nullptr;
}

void RewardPage::ShowTypeOne(const ItemStack& item, const Pack* pack) {
  if (Extentions::IsBall(item.ItemID)) {
    // The ball popup alone credits and selects a single ball: nothing is left to claim here.
    if (RewardBall* popup = BallPopup()) {
      gameObject()->SetActive(false);
      popup->Show(item, nullptr);
      return;
    }
    Log::Error("RewardPage: a ball reward needs the page registry's rewardBall");
  }
  if (DisplayObjects* style = objDisplayStyle.Get()) style->Active({0});
  if (ItemStackShow* one = showOneItem.Get()) {
    if (pack)
      one->Show(*pack);
    else
      one->Show(item);
  }
  ShowButton();
}

void RewardPage::ShowTypeTwo(int count) {
  if (DisplayObjects* style = objDisplayStyle.Get()) style->Active({1});
  Extentions::SetActive(btn_NoThanks.Get(), false);
  Extentions::SetActive(btn_ClaimAds.Get(), false);
  // Too few cells is only logged: the surplus rewards have no cell to appear in but are still part
  // of the claim.
  if (static_cast<int>(lstItemEffect.size()) < count)
    Log::ErrorF("RewardPage {}: {} rewards but only {} grid cells", transform()->Path(), count, lstItemEffect.size());
  // The loop covers all cells, not just the first count, so those left over from a longer list
  // disappear: after five rewards, a list of three hides cells 3 and 4.
  for (size_t i = 0; i < lstItemEffect.size(); ++i) {
    ItemEffect* cell = lstItemEffect[i].Get();
    if (!cell) continue;
    cell->gameObject()->SetActive(static_cast<int>(i) < count);
    cell->SetupBeforActive();
  }
  AutoSize(count);
  // Set before the routine starts, so that no claim can get in from its first step on.
  revealing = true;
  reveal = StartCoroutine(ShowItemEffect());
}

void RewardPage::AutoSize(int amount) {
  GridLayout* grid = gridlayout.Get();
  if (!grid) return;
  // Laid in one row, two cells end at 140 + 220 + 60 + 220 = 640 units, and three end at 15 + 3 *
  // 220 + 2 * 45 = 765. Other amounts use small cells of 120 with no left padding.
  switch (amount) {
    case 2:
      grid->padding.left = 140.f;
      grid->cellSize = {220.f, 220.f};
      grid->spacing = {60.f, 60.f};
      break;
    case 3:
      grid->padding.left = 15.f;
      grid->cellSize = {220.f, 220.f};
      grid->spacing = {45.f, 60.f};
      break;
    default:
      grid->padding.left = 0.f;
      grid->cellSize = {120.f, 120.f};
      grid->spacing = {45.f, 60.f};
      break;
  }
  grid->ApplyLayout();
}

Routine RewardPage::ShowItemEffect() {
  const int count = RewardCount();
  for (int i = 0; i < count; ++i) {
    ItemEffect* cell = static_cast<size_t>(i) < lstItemEffect.size() ? lstItemEffect[i].Get() : nullptr;
    if (cell) {
      cell->gameObject()->SetActive(true);
      if (isLstItem)
        cell->Show(lstItem[i]);
      else
        cell->Show(lstPack[i]);
    }
    const ItemStack reward = RewardAt(i);
    if (Extentions::IsBall(reward.ItemID)) {
      if (RewardBall* popup = BallPopup()) {
        // Raised before the popup opens, since the popup's continuation is what lowers it. The
        // reverse order could erase an early answer and leave the loop below waiting forever.
        isKeepStop = true;
        Ref<RewardPage> self(this);
        popup->Show(reward, [self] {
          if (RewardPage* page = self.Get()) page->isKeepStop = false;
        });
        while (isKeepStop) co_await WaitFrame{};
      }
    }
    // The wait follows the last reward too, so its cell gets its time before the buttons appear.
    // With the default 0.5 seconds, four rewards without a ball take about two seconds.
    co_await *timewait_Render;
  }
  revealing = false;
  reveal = {};
  ShowButton();
}

void RewardPage::ShowButton() {
  Extentions::SetActive(btn_ClaimAds.Get(), true);
  Extentions::SetActive(btn_NoThanks.Get(), false);
  Image* ring = borderCountDown.Get();
  if (ring) ring->SetFillAmount(1.f);
  // An earlier countdown must end first, or two tweens would write the same ring and the old one
  // could show the no-thanks button too soon.
  tween.Kill();
  Ref<Image> ringRef(ring);
  Ref<RewardPage> self(this);
  // The ring drains evenly over kNoThanksSeconds, so it is half full after 1.5 seconds. Both
  // callbacks go through a Ref and do nothing if their target is gone.
  tween = Tween::Float(1.f, 0.f, kNoThanksSeconds,
                       [ringRef](float v) {
                         if (Image* r = ringRef.Get()) r->SetFillAmount(v);
                       })
              .SetEase(Ease::Linear)
              .SetUpdate(true)
              .SetLink(this)
              .OnComplete([self] {
                if (RewardPage* page = self.Get()) Extentions::SetActive(page->btn_NoThanks.Get(), true);
              });
}

std::vector<ItemStack> RewardPage::ClaimStacks() const {
  std::vector<ItemStack> stacks;
  const int count = RewardCount();
  stacks.reserve(count);
  for (int i = 0; i < count; ++i) stacks.push_back(RewardAt(i));
  return stacks;
}

void RewardPage::Claim() {
  if (revealing) return;
  GetReward(ClaimStacks());
  gameObject()->SetActive(false);
}

void RewardPage::ClaimAds() {
  if (revealing) return;
  Ref<RewardPage> self(this);
  AdsBridge::ShowVideoReward([self](bool watched) {
    RewardPage* page = self.Get();
    // The answer comes after the video, when the page may have been destroyed, or closed by the
    // other claim. The active check keeps the same rewards from being claimed twice.
    if (!watched || !page || !page->gameObject()->activeSelf()) return;
    page->GetReward(Extentions::GetMutiItemStack(page->ClaimStacks(), 2));
    page->gameObject()->SetActive(false);
  });
}

void RewardPage::GetReward(const std::vector<ItemStack>& lstItemStack) {
  if (lstItemStack.empty()) return;
  // The lambda owns a copy of the stacks, because it may run after the page has closed and the
  // caller's temporary vector is gone.
  auto credit = [stacks = lstItemStack] {
    if (DataManager* data = DataManager::Instance()) data->PlayerData().AddItem(stacks);
  };
  CollectItemController* counter = CollectItemController::Instance();
  if (!counter) {
    // No counters to fly to on this screen: the rewards are still the player's.
    credit();
    return;
  }
  // The credit rides on the last stack that flies anything: a stack of no amount shows no
  // icon and would never call back, and the whole list would be lost with it.
  size_t carrier = lstItemStack.size();
  // Searches from the back; the decrement inside the test lets an unsigned index stop after 0.
  // Amounts 5, 0, 3, 0 give carrier 2. If no amount is positive, carrier keeps the list's size and
  // nothing is flown or credited.
  for (size_t i = lstItemStack.size(); i-- > 0;)
    if (lstItemStack[i].Amount > 0) {
      carrier = i;
      break;
    }
  if (carrier == lstItemStack.size()) return;
  if (lstItemStack.size() == 1) {
    counter->GetColectionUI(lstItemStack.front(), ScreenPointOf(showOneItem.Get()), credit);
    return;
  }
  for (size_t i = 0; i < lstItemStack.size(); ++i) {
    ItemEffect* cell = i < lstItemEffect.size() ? lstItemEffect[i].Get() : nullptr;
    // Only the carrier gets the callback, since credit adds the whole list and a second call would
    // add it again.
    counter->GetColectionUI(lstItemStack[i], ScreenPointOf(cell),
                            i == carrier ? std::function<void()>(credit) : nullptr);
  }
}
