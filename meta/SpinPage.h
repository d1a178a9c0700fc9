#pragma once
// The lucky spin page. Four ways to spin: the free spin (one every SpinSave::SECOND_COUNTDOWN
// seconds), a paid spin for kCoinSpin coins on the same button while the free one cools
// down, a spin for a rewarded video, and a batch of ten for kCoinBatch coins that skips the
// wheel. Free and bought spins are counted (SpinSave.amountWheel) and the wheel gives its
// fixed slots on the 10th, 50th and 150th; video spins are not counted. While the wheel
// turns the spin buttons do nothing and the page cannot be closed.
//
// The cooldown counts by the player record's SeenClock, so turning the device clock back
// never brings the free spin early (see data/SeenClock.h).
//
// Content: "btn_Close", "btn_SpineFree", "btn_SpineCoin", "btn_SpineAds": Buttons,
// "objDisplayBtn_Free": DisplayObjects [free look, cooling-down look], "countDownt":
// CountDownt, "wheelCtrl": WheelController, "txt_Btn_Free": the cooldown Text,
// "txt_Btn_Coin": the batch price Text, "fadeInAnim": FadeInAnim.
#include <chrono>
#include <string>
#include <vector>

#include "core/DisplayObjects.h"
#include "core/FadeInAnim.h"
#include "core/PageBase.h"
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/CountDownt.h"
#include "meta/WheelController.h"

class SpinPage : public PageBase {
  RQ_COMPONENT(SpinPage)

 public:
  static constexpr int kCoinSpin = 300;
  static constexpr int kCoinBatch = 2500;
  static constexpr int kBatchSpins = 10;

  Ref<Button> btn_Close;
  Ref<Button> btn_SpineFree;
  Ref<Button> btn_SpineCoin;
  Ref<Button> btn_SpineAds;
  Ref<DisplayObjects> objDisplayBtn_Free;
  Ref<CountDownt> countDownt;
  Ref<WheelController> wheelCtrl;
  Ref<Text> txt_Btn_Free;
  Ref<Text> txt_Btn_Coin;
  Ref<FadeInAnim> fadeInAnim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_Close", &SpinPage::btn_Close);
    f.Add("btn_SpineFree", &SpinPage::btn_SpineFree);
    f.Add("btn_SpineCoin", &SpinPage::btn_SpineCoin);
    f.Add("btn_SpineAds", &SpinPage::btn_SpineAds);
    f.Add("objDisplayBtn_Free", &SpinPage::objDisplayBtn_Free);
    f.Add("countDownt", &SpinPage::countDownt);
    f.Add("wheelCtrl", &SpinPage::wheelCtrl);
    f.Add("txt_Btn_Free", &SpinPage::txt_Btn_Free);
    f.Add("txt_Btn_Coin", &SpinPage::txt_Btn_Coin);
    f.Add("fadeInAnim", &SpinPage::fadeInAnim);
  }

  // The free spin is ready now.
  static bool FreeSpinAvailable();
  // The wait left until the free spin, in whole seconds (0 when it is ready).
  static std::chrono::seconds FreeSpinWait();
  // "Free in 14:59 \n 300 <coin>": the cooldown label of the free button.
  static std::string FreeButtonText(std::chrono::seconds remaining);

  void Init() override;
  void Show() override;
  void OnEnable() override;
  void OnDisable() override;

  void HanderBtnFree();
  void UpdateUIBtnFree(std::chrono::seconds remaining);
  void OnClickBtnFree();
  void OnClickBtnMutile();
  void WheelAds();
  void GetResult(const std::vector<Pack>& packs);
  void Close();

  // The free button shows its free look (entry 0).
  bool ShowsFree() const { return showsFree; }

 private:
  bool showsFree = true;
  // A video asked for has not answered yet: a second press must not ask again.
  bool videoPending = false;
};
