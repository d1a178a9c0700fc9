#pragma once
// The rating prompt: five stars and a submit button. Five stars send the player to the
// store page; fewer, or none, thank them. Either way the player has answered (HasRate).
// Closing without submitting leaves the question open for a later win.
#include <functional>
#include <vector>

#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "meta/RateUsStar.h"

class RateUsPage : public PageBase {
  RQ_COMPONENT(RateUsPage)

 public:
  static constexpr const char* kThanks = "thanks for your support";

  std::vector<Ref<RateUsStar>> lstRateUsStart;
  Ref<Button> btn_Rateus;
  Ref<Button> btn_Close;
  RateUsStar* curRateStar = nullptr;
  std::function<void()> callback;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstRateUsStart", &RateUsPage::lstRateUsStart);
    f.Add("btn_Rateus", &RateUsPage::btn_Rateus);
    f.Add("btn_Close", &RateUsPage::btn_Close);
  }

  void Init() override;
  // Only keeps the continuation; whoever opens the page makes it visible.
  void Show(std::function<void()> callBack) { callback = std::move(callBack); }
  void OnSelect(RateUsStar* rateUsStar);
  void ActionRateUs();
  void OnClose();

  void OnEnable() override;
  void OnDisable() override;
};
