#pragma once
// The boss's portrait beside its health bar on the HUD.
//
// Content: "image" (default: the Image on this object).
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Image;

class IconBoss : public Component {
  RQ_COMPONENT(IconBoss)

 public:
  Ref<Image> image;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("image", &IconBoss::image);
  }

  // Shows the sprite `icon`; an empty name keeps the picture the HUD was made with.
  void SetIcon(const std::string& icon);
  const std::string& Icon() const;

  void Awake() override;
};
