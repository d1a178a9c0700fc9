#pragma once
// A UI label: rich text (colour spans, inline pictures) in the fonts of every language
// the game speaks, wrapped to the rectangle and aligned in it. fontSize is in reference
// units of the canvas, so a label keeps its look on every screen.
//
// Labels do not catch pointers unless raycastTarget is set: a caption over a button, or a
// notice floating over the controls, must not take the press away from them.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

class Text : public Graphic {
  RQ_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36.f;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width
  bool richText = true;  // false: tags are shown as written (typed input)
  bool autoSize = false;  // shrink (or grow) the size to fit the rectangle
  float minFontSize = 10.f;
  float maxFontSize = 72.f;
  float lineSpacing = 1.f;
  // An outline of this width (reference units; 0: none) in outlineColor around every glyph,
  // and a drop shadow shifted by shadowOffset (units, y up; (0, 0): none) in shadowColor, so a
  // caption reads over clouds as well as over dark ground.
  float outline = 0.f;
  Color outlineColor{0.f, 0.f, 0.f, 0.75f};
  Vector2 shadowOffset{0.f, 0.f};
  Color shadowColor{0.f, 0.f, 0.f, 0.5f};

  template <class F>
  static void DeclareFields(F& f) {
    Graphic::DeclareFields(f);
    f.Add("text", &Text::text);
    f.Add("fontSize", &Text::fontSize);
    f.Add("bold", &Text::bold);
    f.Add("alignment", &Text::alignment);
    f.Add("wrap", &Text::wrap);
    f.Add("richText", &Text::richText);
    f.Add("autoSize", &Text::autoSize);
    f.Add("minFontSize", &Text::minFontSize);
    f.Add("maxFontSize", &Text::maxFontSize);
    f.Add("lineSpacing", &Text::lineSpacing);
    f.Add("outline", &Text::outline);
    f.Add("outlineColor", &Text::outlineColor);
    f.Add("shadowOffset", &Text::shadowOffset);
    f.Add("shadowColor", &Text::shadowColor);
  }

  void SetText(std::string value) { text = std::move(value); }

  // The layout for a rectangle of `size` reference units on a canvas of `canvasScale`
  // pixels per unit; rebuilt only when an input changed.
  const TextLayout& Layout(Vector2 size, float canvasScale);
  // The size in reference units the text needs at fontSize: widest line by total height
  // (without wrapping when `width` is 0).
  Vector2 PreferredSize(float width = 0.f);
  // The font size used by the last layout (differs from fontSize with autoSize).
  float UsedFontSize() const { return usedFontSize; }

  void OnDraw(const DrawContext& context) override;

 private:
  struct Inputs {
    std::string text;
    int pixelSize = 0;
    float maxWidth = 0.f;
    Vector2 box;
    bool bold = false;
    bool richText = true;
    bool autoSize = false;
    float minFontSize = 0.f;
    float maxFontSize = 0.f;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color;
    bool operator==(const Inputs&) const = default;
  };
  Inputs last;
  bool hasLayout = false;
  TextLayout layout;
  float usedFontSize = 0.f;
};
