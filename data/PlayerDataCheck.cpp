/*
 * Repairs a decoded player record in place and returns one text line per repair. Mend works in a
 * fixed order: inventory, first ball, chosen ball, theme progress, wheel count. The order matters,
 * because the chosen ball is tested against the inventory left after stacks were dropped or set to
 * 0. An empty result means the record was left as it came, and PlayerDataStore relies on that when
 * it decides whether to keep the stored text aside.
 */
#include "data/PlayerDataCheck.h"

#include <fmt/format.h>

#include "core/Theme.h"

namespace {
constexpr bool IsBallId(int32_t id) { return id >= 100 && id <= 200; }
}  // namespace

std::vector<std::string> PlayerDataCheck::Mend(PlayerData& r) {
  std::vector<std::string> mended;

  // Inventory: what is never stored goes, what is negative becomes nothing.
  std::vector<ItemStack> items;
  items.reserve(r.LstItem.size());
  // The index counts positions in the incoming list, so when entry 0 is dropped the next one is
  // still reported as /LstItem/1.
  for (size_t i = 0; i < r.LstItem.size(); ++i) {
    ItemStack s = r.LstItem[i];
    const auto id = static_cast<int32_t>(s.ItemID);
    if (!IsStorableItem(s.ItemID)) {
      mended.push_back(fmt::format("/LstItem/{}/ItemID: item {} is never held; the stack is dropped", i, id));
      continue;
    }
    if (s.Amount < 0) {
      mended.push_back(fmt::format("/LstItem/{}/Amount: {} of item {}, mended to 0", i, s.Amount, id));
      s.Amount = 0;
    }
    items.push_back(s);
  }
  r.LstItem = std::move(items);

  // The first ball is every player's: without it there would be nothing to play with.
  ItemStack* first = nullptr;
  for (ItemStack& s : r.LstItem)
    if (s.ItemID == ItemID::Ball_0) {
      first = &s;
      break;
    }
  // The insert may move the stacks in memory, which is harmless here because this branch holds no
  // pointer into the list.
  if (!first) {
    mended.push_back("/LstItem: no Ball_0; it is given back");
    r.LstItem.insert(r.LstItem.begin(), ItemStack(ItemID::Ball_0, 1));
  } else if (first->Amount < 1) {
    mended.push_back(fmt::format("/LstItem: Ball_0 held {} times, mended to 1", first->Amount));
    first->Amount = 1;
  }

  // A held id outside 100..200 does not count as a chosen ball, and neither does a ball whose
  // stack was just mended to 0.
  bool ownsChosen = false;
  if (IsBallId(r.IndexBall))
    for (const ItemStack& s : r.LstItem)
      if (static_cast<int32_t>(s.ItemID) == r.IndexBall && s.Amount > 0) ownsChosen = true;
  if (!ownsChosen) {
    mended.push_back(fmt::format("/IndexBall: {} is not an owned ball, mended to {}", r.IndexBall,
                                 static_cast<int32_t>(ItemID::Ball_0)));
    r.IndexBall = static_cast<int32_t>(ItemID::Ball_0);
  }

  // Theme progress: only the six themes, frontiers within a theme.
  std::vector<ThemeSave> themes;
  themes.reserve(r.LstTheme.size());
  for (size_t i = 0; i < r.LstTheme.size(); ++i) {
    ThemeSave t = r.LstTheme[i];
    if (t.Theme < 0 || t.Theme >= kThemeCount) {
      mended.push_back(fmt::format("/LstTheme/{}/Theme: {} is not a theme; the entry is dropped", i, t.Theme));
      continue;
    }
    // A level of 35 becomes 30 and -2 becomes 0, while 30 itself stays, as it marks a theme won to
    // the end.
    if (t.Level < 0 || t.Level > kMaxThemeLevel) {
      const int32_t to = t.Level < 0 ? 0 : kMaxThemeLevel;
      mended.push_back(fmt::format("/LstTheme/{}/Level: {} is outside 0..{}, mended to {}", i, t.Level,
                                   kMaxThemeLevel, to));
      t.Level = to;
    }
    themes.push_back(t);
  }
  // Acts only when the dropping above emptied the list; a list that came in empty is not reported
  // here.
  if (themes.empty() && !r.LstTheme.empty()) {
    mended.push_back("/LstTheme: no theme left; the first theme is restored");
    themes.emplace_back(Theme::GrassField, 0);
  }
  r.LstTheme = std::move(themes);

  if (r.SpineSave.amountWheel < 0) {
    mended.push_back(fmt::format("/SpineSave/amountWheel: {}, mended to 0", r.SpineSave.amountWheel));
    r.SpineSave.amountWheel = 0;
  }
  return mended;
}
