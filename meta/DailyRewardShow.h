#pragma once
// One day of the reward calendar: its banner ("Day 3"), the pack's icon and description,
// and the look of its state: claimed (dimmed, ticked), the day to claim now (highlighted)
// or still to come.
//
// Content: "txtBanner": Text, "Icon": Image, "txtDescriptiton": Text, "border",
// "dark_border", "claim": the objects of the three looks.
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DailyRewardPage;

class DailyRewardShow : public Component {
  RQ_COMPONENT(DailyRewardShow)

 public:
  enum Status : int { Claimed = 0, Claimable = 1, ToCome = 2 };

  Ref<Text> txtBanner;
  Ref<Image> Icon;
  Ref<Text> txtDescriptiton;
  Ref<GameObject> border;
  Ref<GameObject> dark_border;
  Ref<GameObject> claim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("txtBanner", &DailyRewardShow::txtBanner);
    f.Add("Icon", &DailyRewardShow::Icon);
    f.Add("txtDescriptiton", &DailyRewardShow::txtDescriptiton);
    f.Add("border", &DailyRewardShow::border);
    f.Add("dark_border", &DailyRewardShow::dark_border);
    f.Add("claim", &DailyRewardShow::claim);
  }

  void Init(DailyRewardPage* page, int day, const Pack& reward);
  // Picks this day's state from the saved calendar; the day of today's claim (or of the
  // claim made today) becomes the page's current tile.
  void Show();
  // 0 claimed, 1 claimable, 2 to come; any other value changes nothing.
  void ShowStatus(int status);

  int Day() const { return day; }
  const Pack& Reward() const { return reward; }
  bool IsBound() const { return bound; }
  // The state shown last (-1 before the first Show).
  int CurrentStatus() const { return status; }

 private:
  // The page that owns the tile (it outlives its tiles).
  DailyRewardPage* page = nullptr;
  Pack reward;
  int day = 0;
  bool bound = false;
  int status = -1;
};
