#pragma once
// A picture from the art library (content/art/<sprite>.svg), tinted by its colour, or a
// plain rectangle of the colour when no sprite is named. A filled image shows only part of
// itself: a bar growing from one side, or a clock-hand sweep (radial).
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

enum class ImageType { Simple, Filled };
RQ_ENUM_NAMES(ImageType, {"Simple", 0}, {"Filled", 1})
RQ_ENUM_NAMES(ImageFill::Method, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})

class Image : public Graphic {
  RQ_COMPONENT(Image)
 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;  // "imageType" in content, where "type" names the component
  ImageFill::Method fillMethod = ImageFill::Method::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the picture's proportions inside the rectangle

  template <class F>
  static void DeclareFields(F& f) {
    Graphic::DeclareFields(f);
    f.Add("sprite", &Image::sprite);
    f.Add("imageType", &Image::imageType);
    f.Add("fillMethod", &Image::fillMethod);
    f.Add("fillOrigin", &Image::fillOrigin);
    f.Add("fillAmount", &Image::fillAmount);
    f.Add("fillClockwise", &Image::fillClockwise);
    f.Add("preserveAspect", &Image::preserveAspect);
  }

  void SetSprite(std::string name) { sprite = std::move(name); }
  void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

  // The part of the rectangle the picture covers (after preserveAspect), in local units.
  Rect DrawRect(const Rect& rect) const;

  void OnDraw(const DrawContext& context) override;

 private:
  // The upright on-screen size of the last draw: while it holds (and on the first draw) the
  // picture is drawn 1:1 from a texture of exactly that size (see ArtLibrary::GetExact).
  int lastWidth = 0, lastHeight = 0;
  bool drawnBefore = false;
};
