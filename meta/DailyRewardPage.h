#pragma once
// The seven-day reward calendar: one tile per pack of the daily catalog, and a claim button
// that gives the next day's pack once per local calendar day. Missed days never reset the
// calendar: each claim takes the day after the one claimed last, and after day 7 comes
// day 1 again. The claim is handed over through the reward page, without doubling.
//
// The calendar counts by the player record's SeenClock, so turning the device clock back
// never offers a second claim on the same day (see data/SeenClock.h).
//
// Content: "lstDailyShow": the DailyRewardShow tiles in day order (at least one per daily
// pack), "btn_Close", "btn_Claim", "btn_ClaimX2": Buttons, "bgClaim": the cover over the
// claim button while nothing can be claimed, "fadeInAnim": FadeInAnim.
#include <vector>

#include "core/FadeInAnim.h"
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "meta/DailyRewardShow.h"

class DailyRewardPage : public PageBase {
  RQ_COMPONENT(DailyRewardPage)

 public:
  Ref<Button> btn_Close;
  Ref<Button> btn_Claim;
  Ref<Button> btn_ClaimX2;
  std::vector<Ref<DailyRewardShow>> lstDailyShow;
  Ref<GameObject> bgClaim;
  Ref<FadeInAnim> fadeInAnim;
  bool IsRender = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_Close", &DailyRewardPage::btn_Close);
    f.Add("btn_Claim", &DailyRewardPage::btn_Claim);
    f.Add("btn_ClaimX2", &DailyRewardPage::btn_ClaimX2);
    f.Add("lstDailyShow", &DailyRewardPage::lstDailyShow);
    f.Add("bgClaim", &DailyRewardPage::bgClaim);
    f.Add("fadeInAnim", &DailyRewardPage::fadeInAnim);
  }

  // A claim is open now: the last one was made on an earlier calendar day.
  static bool ClaimAvailable();

  void Init() override;
  void Show() override;
  // Gives today's pack; nothing when today's claim was made already.
  void Claim();
  void Close();

  // The tile of today's claim, or of the claim made today; none before the tiles show.
  DailyRewardShow* CurDailyShow() const { return curDailyShow.Get(); }
  void SetCurDailyShow(DailyRewardShow* tile) { curDailyShow = tile; }

 private:
  Ref<DailyRewardShow> curDailyShow;
};
