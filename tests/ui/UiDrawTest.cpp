#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/i18n/Localization.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

// Draws canvases on the headless screen and reads its pixels back.
class UiDraw : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas::SetScreenSizeOverride(std::nullopt);
    ASSERT_TRUE(Graphics::InitHeadless(960, 540));  // canvas scale 0.5
  }
  void TearDown() override {
    ArtLibrary::SetMakeInBackground(false);
    Graphics::Shutdown();
    UiTest::TearDown();
  }
  void Draw() {
    Graphics::BeginFrame(Color::black());
    Ui().DrawCanvases();
    Graphics::Present();
  }
  Uint32 Pixel(int x, int y) const {
    SDL_Surface* s = Graphics::Surface();
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
  }
  std::vector<Uint32> Screen() const {
    std::vector<Uint32> out;
    SDL_Surface* s = Graphics::Surface();
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) out.push_back(Pixel(x, y));
    return out;
  }
  // Pixels in a screen rectangle that are not the black background.
  int Ink(const Rect& r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) n += Pixel(x, y) != 0 ? 1 : 0;
    return n;
  }
};

TEST_F(UiDraw, ImagesDrawInSiblingOrderWithGroupOpacity) {
  Canvas* canvas = MakeCanvas();
  MakeImage("red", canvas->transform(), {0, 0}, {400, 400}, Color(1, 0, 0));
  GameObject* blue = MakeImage("blue", canvas->transform(), {200, 0}, {400, 400}, Color(0, 0, 1));
  Draw();
  // Reference (0,0) is screen (480,270) at half scale; the blue one covers x >= 480.
  EXPECT_EQ(Pixel(400, 270), 0xFF0000u);
  EXPECT_EQ(Pixel(500, 270), 0x0000FFu);
  EXPECT_EQ(Pixel(900, 500), 0u);
  blue->transform()->SetAsFirstSibling();
  Draw();
  EXPECT_EQ(Pixel(500, 270), 0xFF0000u);
  CanvasGroup* g = canvas->gameObject()->AddComponent<CanvasGroup>();
  g->alpha = 0.f;
  Draw();
  EXPECT_EQ(Pixel(400, 270), 0u);
}

// A plain opaque rectangle on whole pixels is filled as a rectangle rather than walked as two
// triangles: the pixels must be the same, over whatever was drawn before, and a rectangle off
// the pixel grid keeps the triangles.
TEST_F(UiDraw, OpaquePlainRectanglesFillTheSamePixelsAsTheirTriangles) {
  struct Case {
    const char* name;
    Vector2 position, size;
    Color color;
  };
  const Case cases[] = {
      {"on whole pixels", {0, 0}, {400, 400}, Color(0.2f, 0.6f, 0.9f)},
      {"odd sizes", {31, -17}, {398, 202}, Color(0.9f, 0.1f, 0.3f)},
      {"off the pixel grid", {0.6f, 0.3f}, {401, 203}, Color(0.1f, 0.8f, 0.2f)},
      {"the whole screen", {0, 0}, {1920, 1080}, Color::FromRgba8(0x10, 0x13, 0x1c)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    Canvas* canvas = MakeCanvas();
    // Something under it, so a fill that blended or missed a pixel would show.
    MakeImage("under", canvas->transform(), {-100, 50}, {900, 700}, Color(1, 1, 0, 0.5f));
    GameObject* top = MakeImage("top", canvas->transform(), c.position, c.size, c.color);
    Draw();
    const std::vector<Uint32> filled = Screen();

    // The same two triangles, drawn the way every other image is.
    top->SetActive(false);
    Graphics::BeginFrame(Color::black());
    Ui().DrawCanvases();
    const RectTransform::Frame f = RectTransform::FrameOf(top->transform());
    const Rect& r = f.rect;
    const auto vertex = [&](Vector2 uv) {
      return Draw::Vertex{f.toScreen.Apply({r.x + uv.x * r.width, r.y + uv.y * r.height}), {uv.x, 1.f - uv.y}, c.color};
    };
    const Draw::Vertex quad[6] = {vertex({0, 1}), vertex({1, 1}), vertex({1, 0}),
                                  vertex({0, 1}), vertex({1, 0}), vertex({0, 0})};
    Draw::TexturedTriangles(nullptr, quad, {});
    Graphics::Present();
    EXPECT_EQ(filled, Screen());
  }
}

// A picture on a page is made once, at the size it is shown at, not first at a size step and
// again at its own size a frame later; while the screen is covered it is made in the
// background and left out until it is there.
TEST_F(UiDraw, APagePictureIsMadeOnceAtItsSizeAndBehindTheCoverInTheBackground) {
  Canvas* canvas = MakeCanvas();
  GameObject* coin = MakeImage("coin", canvas->transform(), {0, 0}, {200, 200});
  coin->GetComponent<Image>()->sprite = "coin";
  const ArtLibrary::Want exact{"coin", 0, 100, 100};  // canvas scale 0.5
  const ArtLibrary::Want stepped{"coin", 100};
  ArtLibrary::Clear();
  Draw();
  EXPECT_TRUE(ArtLibrary::Has(exact));
  EXPECT_FALSE(ArtLibrary::Has(stepped)) << "made once, at its own size";
  const uint32_t shown = Pixel(480, 270);
  EXPECT_NE(shown, 0u);

  ArtLibrary::Clear();
  ArtLibrary::SetMakeInBackground(true);
  Draw();
  EXPECT_EQ(Pixel(480, 270), 0u) << "left out while it is being made";
  for (int i = 0; i < 5000 && ArtLibrary::BackgroundPending(); ++i) {
    SDL_Delay(1);
    ArtLibrary::FinishBackground();  // the world's drawing does this at the start of each frame
    Draw();
  }
  Draw();
  ArtLibrary::SetMakeInBackground(false);
  EXPECT_TRUE(ArtLibrary::Has(exact));
  EXPECT_EQ(Pixel(480, 270), shown) << "there once made";
  Draw();
  EXPECT_EQ(Pixel(480, 270), shown);
}

TEST_F(UiDraw, TheFrameDrawsTheCanvasOverTheWorld) {
  Canvas* canvas = MakeCanvas();
  MakeImage("red", canvas->transform(), {0, 0}, {400, 400}, Color(1, 0, 0));
  Ui();
  Step(2);  // the UI makes sure the world is drawn, and draws itself after it
  EXPECT_EQ(Pixel(480, 270), 0xFF0000u);
}

TEST_F(UiDraw, AMaskCutsItsChildren) {
  Canvas* canvas = MakeCanvas();
  GameObject* viewport = MakeRect("viewport", canvas->transform(), {0, 0}, {200, 200});  // screen 430..530
  viewport->AddComponent<RectMask>();
  MakeImage("wide", viewport->transform(), {0, 0}, {800, 100}, Color(0, 1, 0));
  Draw();
  EXPECT_EQ(Pixel(480, 270), 0x00FF00u);
  EXPECT_EQ(Pixel(600, 270), 0u);
  EXPECT_EQ(Pixel(380, 270), 0u);
}

TEST_F(UiDraw, LabelsInEveryScriptPutInkOnScreen) {
  Canvas* canvas = MakeCanvas();
  const char* samples[] = {"Play", "Chơi lại", "다시 하기", "फिर से खेलें", "重试", "リトライ"};
  std::vector<RectTransform*> boxes;
  float y = 400;
  for (const char* s : samples) {
    GameObject* go = MakeRect(s, canvas->transform(), {0, y}, {1200, 120});
    Text* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = 80;
    t->alignment = TextAnchor::MiddleCenter;
    boxes.push_back(go->GetComponent<RectTransform>());
    y -= 150;
  }
  Draw();
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(Ink(boxes[i]->ScreenRect()), 150) << samples[i];
  // Centred: as much ink left of the middle as right of it, roughly.
  const Rect r = boxes[0]->ScreenRect();
  const int left = Ink({r.x, r.y, r.width / 2, r.height});
  const int right = Ink({r.x + r.width / 2, r.y, r.width / 2, r.height});
  EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(left + right), 0.5f, 0.15f);
}

TEST_F(UiDraw, LocalizedLabelsFollowTheLanguage) {
  Localization::ResetForTests();
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeRect("txtLevel", canvas->transform(), {0, 0}, {800, 120});
  Text* text = go->AddComponent<Text>();
  LocalizedText* loc = go->AddComponent<LocalizedText>();
  loc->parameters = [](std::string_view name) -> std::optional<std::string> {
    if (name == "MAP_LEVEL") return "31";
    return std::nullopt;
  };
  loc->SetTerm("level caption");
  EXPECT_EQ(text->text, "LEVEL 31");
  Localization::SetLanguage("Korean");
  EXPECT_EQ(text->text, "레벨 31");
  go->SetActive(false);
  Localization::SetLanguage("Vietnamese");
  EXPECT_EQ(text->text, "레벨 31") << "a hidden label is not updated...";
  go->SetActive(true);
  EXPECT_EQ(text->text, "MÀN 31") << "...until it is shown again";
  Draw();
  EXPECT_GT(Ink(go->GetComponent<RectTransform>()->ScreenRect()), 100);
  Localization::ResetForTests();
}

}  // namespace
