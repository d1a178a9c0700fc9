/*
 * Checks the toggle, slider, text field and grid layout by sending pointer, key and text input to
 * the UI system, or by running frames, and reading back values, notices and screen rectangles. The
 * canvas scale is 1, so reference sizes equal screen pixels and expected positions can be worked
 * out by hand. The last two tests need no world: they check the fill shapes as plain geometry in a
 * unit square.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

class Widgets : public UiTest {};

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsTick) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeImage("sld_Music", canvas->transform(), {0, 0}, {200, 80});
  GameObject* tick = MakeImage("tick", go->transform(), {0, 0}, {40, 40});
  Toggle* t = go->AddComponent<Toggle>();
  t->graphic = tick;
  // Starts the toggle on, so the first click must turn it off and hide the tick.
  t->SetIsOnWithoutNotify(true);
  std::vector<bool> heard;
  t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(Ui().Click(go));
  EXPECT_FALSE(t->isOn);
  EXPECT_FALSE(tick->activeSelf());
  EXPECT_TRUE(Ui().Click(go));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  t->SetIsOn(true);  // no change, no notice
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Widgets, SliderFollowsThePointerAlongItsLength) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeImage("slider", canvas->transform(), {0, 0}, {400, 40});  // screen x 760..1160
  GameObject* fill = MakeImage("fill", go->transform(), {0, 0}, {0, 0});
  // The fill starts out spanning its parent; the slider then shows its value by moving the right
  // anchor.
  fill->GetComponent<RectTransform>()->Stretch();
  Slider* s = go->AddComponent<Slider>();
  s->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Ui().PointerDown(0, {860, 540});
  // A press alone sets the value: (860 - 760) / 400 = 0.25.
  EXPECT_NEAR(s->value, 0.25f, 1e-4f);
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f, 1e-4f);
  Ui().PointerMove(0, {1100, 540});
  EXPECT_NEAR(s->value, 0.85f, 1e-4f);
  Ui().PointerMove(0, {1500, 540});  // past the end
  EXPECT_FLOAT_EQ(s->value, 1.f);
  Ui().PointerUp(0, {1500, 540});
  // One notice for the press and one for each move. The release is at the same point as the last
  // move and adds none.
  EXPECT_EQ(heard.size(), 3u);
  s->wholeNumbers = true;
  s->maxValue = 10;
  s->SetValue(3.6f);
  EXPECT_FLOAT_EQ(s->value, 4.f);
  // NaN fails every ordered comparison, so an ordinary range check can let it through. It has to
  // end at the low end instead.
  s->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(s->value, 0.f);
}

TEST_F(Widgets, InputFieldTakesTypedTextAsWritten) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeImage("field", canvas->transform(), {0, 0}, {400, 80});
  GameObject* label = MakeRect("text", go->transform(), {0, 0}, {400, 80});
  Text* text = label->AddComponent<Text>();
  InputField* field = go->AddComponent<InputField>();
  field->textComponent = text;
  field->characterLimit = 8;
  Button* other = MakeButton("other", canvas->transform(), {0, 300}, {100, 100});
  // Binds the key to another button, to show that a focused field keeps the key from it.
  Ui().BindKey(SDLK_a, other->gameObject());
  int otherDowns = 0;
  other->onDown.AddListener([&] { ++otherDowns; });
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  Step();

  EXPECT_TRUE(Ui().Click(go));
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(Ui().FocusedField(), field);
  Ui().TextInput("<b>");
  // The control character is dropped while the accented letter is kept.
  Ui().TextInput("ệ\x01");
  EXPECT_TRUE(Ui().KeyDown(SDLK_a));  // typing, not pressing the bound control
  EXPECT_EQ(otherDowns, 0);
  EXPECT_EQ(field->text, "<b>ệ");
  EXPECT_FALSE(text->richText) << "typed markup is shown, never interpreted";
  // The letter takes several bytes in UTF-8, and one backspace has to remove all of them.
  Ui().KeyDown(SDLK_BACKSPACE);
  EXPECT_EQ(field->text, "<b>");
  // Three characters are there already, so five of these nine fit; the excess is cut instead of
  // the whole input being refused.
  Ui().TextInput("123456789");
  EXPECT_EQ(field->text, "<b>12345");  // 8 characters at most
  // This point is the centre of the other button, so a single press both ends the edit and counts
  // as a press there.
  Ui().PointerDown(0, Px({0, 300}));  // pressing elsewhere ends the edit
  Ui().PointerUp(0, Px({0, 300}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"<b>12345"}));
  EXPECT_EQ(otherDowns, 1);  // that press
  EXPECT_TRUE(Ui().KeyDown(SDLK_a));  // and the key works again
  EXPECT_EQ(otherDowns, 2);
  Ui().KeyUp(SDLK_a);
}

TEST_F(Widgets, GridLayoutPlacesActiveChildrenRowByRow) {
  Canvas* canvas = MakeCanvas();
  GameObject* grid = MakeRect("grid", canvas->transform(), {0, 0}, {400, 400});  // screen 760..1160, 340..740
  GridLayout* g = grid->AddComponent<GridLayout>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  g->columns = 3;
  g->padding.left = 5;
  g->padding.top = 7;
  std::vector<GameObject*> items;
  for (int i = 0; i < 6; ++i) items.push_back(MakeRect("item" + std::to_string(i), grid->transform(), {0, 0}, {1, 1}));
  // A hidden child takes no slot: item 2 moves up into the second column.
  items[1]->SetActive(false);
  Step();
  const auto rectOf = [](GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); };
  struct Expect {
    int item;
    float x;
    float y;
  };
  // The first cell is at 760 + 5 and 340 + 7. Columns are 100 + 10 apart and rows 50 + 20, so
  // items 4 and 5 wrap to y 347 + 70 = 417.
  for (const Expect& e : {Expect{0, 765, 347}, Expect{2, 875, 347}, Expect{3, 985, 347}, Expect{4, 765, 417}, Expect{5, 875, 417}}) {
    const Rect r = rectOf(items[static_cast<size_t>(e.item)]);
    EXPECT_NEAR(r.x, e.x, 0.01f) << e.item;
    EXPECT_NEAR(r.y, e.y, 0.01f) << e.item;
    EXPECT_NEAR(r.width, 100, 0.01f);
    EXPECT_NEAR(r.height, 50, 0.01f);
  }
  // Flexible columns: as many as fit the width.
  g->columns = 0;
  items[1]->SetActive(true);
  Step();
  // The added 10 makes up for the last column having no gap after it; 405 / 110 is 3.68, rounded
  // down.
  EXPECT_EQ(g->ColumnCount(), 3);  // (400 - 5 + 10) / 110
  g->padding.left = 0;
  g->childAlignment = TextAnchor::UpperCenter;
  g->ApplyLayout();
  // Three columns take 3 * 100 + 2 * 10 = 320, which leaves 40 on each side, so x is 800.
  EXPECT_NEAR(rectOf(items[0]).x, 760 + (400 - 320) / 2.f, 0.01f);
}

struct FillCase {
  float amount;
  int origin;
  bool clockwise;
};

TEST(ImageFill, RadialSweepCoversItsShareOfTheSquare) {
  // At multiples of an eighth the swept angle and the covered area agree exactly.
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false})
      for (int k = 1; k <= 8; ++k) {
        const float amount = static_cast<float>(k) / 8.f;
        // One eighth is 45 degrees, from an edge's middle to a corner: a triangle with legs of 0.5
        // and an area of 0.125. Other angles do not match their area, so other amounts would fail
        // here.
        EXPECT_NEAR(ImageFill::PolygonArea(ImageFill::RadialFan(amount, origin, cw)), amount, 1e-4f)
            << "origin " << origin << " cw " << cw << " amount " << amount;
      }
  EXPECT_TRUE(ImageFill::RadialFan(0.f, 0, true).empty());
  // An amount below zero is treated as nothing to draw.
  EXPECT_TRUE(ImageFill::RadialFan(-1.f, 0, true).empty());
  // A quarter from the top, clockwise: the top-right quarter.
  for (const Vector2& p : ImageFill::RadialFan(0.25f, ImageFill::kOriginTop, true)) {
    // The square runs from 0 to 1 with y up and its centre at 0.5; the small margin absorbs
    // rounding.
    EXPECT_GE(p.x, 0.5f - 1e-5f);
    EXPECT_GE(p.y, 0.5f - 1e-5f);
  }
  // Anticlockwise from the top: the top-left quarter.
  for (const Vector2& p : ImageFill::RadialFan(0.25f, ImageFill::kOriginTop, false)) {
    EXPECT_LE(p.x, 0.5f + 1e-5f);
    EXPECT_GE(p.y, 0.5f - 1e-5f);
  }
  // Between the eighths the area only grows.
  float last = 0.f;
  for (int i = 1; i <= 100; ++i) {
    const float area = ImageFill::PolygonArea(ImageFill::RadialFan(static_cast<float>(i) / 100.f, 0, true));
    // Compares neighbours, not amounts: at 1 percent the area is only about 0.0079.
    EXPECT_GT(area, last);
    last = area;
  }
}

TEST(ImageFill, LinearFillGrowsFromTheOrigin) {
  EXPECT_EQ(ImageFill::LinearRect(ImageFill::Method::Horizontal, 0, 0.3f), (Rect{0, 0, 0.3f, 1}));
  // Origin 1 fills from the far side, so the start moves to 1 - 0.25 = 0.75.
  EXPECT_EQ(ImageFill::LinearRect(ImageFill::Method::Horizontal, 1, 0.25f), (Rect{0.75f, 0, 0.25f, 1}));
  // Amounts above one are held to the whole square.
  EXPECT_EQ(ImageFill::LinearRect(ImageFill::Method::Vertical, 0, 2.f), (Rect{0, 0, 1, 1}));
  EXPECT_EQ(ImageFill::LinearRect(ImageFill::Method::Vertical, 1, 0.5f), (Rect{0, 0.5f, 1, 0.5f}));
}

}  // namespace
