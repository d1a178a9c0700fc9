#pragma once
// The shop: one view per pack of the shop catalog, bound once per page lifetime. The home
// page hides while the shop is open and comes back when it closes.
//
// Content: "lstPackView": the PackViews in order (at least one per shop pack),
// "btn_Close": Button, "fadeInAnim": FadeInAnim.
#include <vector>

#include "core/FadeInAnim.h"
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/ui/Button.h"
#include "meta/PackView.h"

class ShopCS : public PageBase {
  RQ_COMPONENT(ShopCS)

 public:
  std::vector<Ref<PackView>> lstPackView;
  Ref<Button> btn_Close;
  Ref<FadeInAnim> fadeInAnim;
  bool IsRender = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstPackView", &ShopCS::lstPackView);
    f.Add("btn_Close", &ShopCS::btn_Close);
    f.Add("fadeInAnim", &ShopCS::fadeInAnim);
  }

  void Init() override;
  void Show() override;
  void Close();
};
