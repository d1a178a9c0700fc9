#pragma once
// What boot asks of the advert rules (AdsManager, in ads/): the app-open advert over the
// loading page, which holds its progress while the advert is up.
class IAdverts {
 public:
  virtual bool IsShowingAppOpenAtLoading() const = 0;
  // An app-open advert is ready to be shown.
  virtual bool IsAdAvailable() const = 0;
  // Shows the ready app-open advert, if there is one.
  virtual void ShowAdIfAvailable() = 0;

 protected:
  ~IAdverts() = default;
};
