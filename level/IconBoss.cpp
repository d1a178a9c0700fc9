/*
 * Shows a named sprite on an Image, which is looked up on the same object when none is wired.
 */
#include "level/IconBoss.h"

#include "engine/ui/Image.h"

RQ_REGISTER_COMPONENT(IconBoss)

void IconBoss::Awake() {
  if (!image) image = GetComponent<Image>();
}

void IconBoss::SetIcon(const std::string& icon) {
  if (!image) image = GetComponent<Image>();
  if (Image* picture = image.Get(); picture && !icon.empty()) picture->SetSprite(icon);
}

const std::string& IconBoss::Icon() const {
  // Static because the result is returned by reference.
  static const std::string none;
  const Image* picture = image.Get();
  return picture ? picture->sprite : none;
}
