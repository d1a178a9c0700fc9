/*
 * Loads a UI page from JSON text and checks that plain values, enum names, nested padding and
 * references between objects reach the components. It then copies the loaded page and checks that
 * the references inside the copy lead to the copy's own objects. A second page with wrong values
 * shows that loading carries on and collects an error for each.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

// References such as targetGraphic and content are paths that start below the root, so "Canvas" is
// not part of them. The test looks up objects by the same paths, so renaming one here means
// changing both the references and the lookups.
constexpr const char* kPage = R"({
  "name": "Canvas",
  "components": [ { "type": "Canvas", "sortingOrder": 2 } ],
  "children": [
    { "name": "PausePage", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false },
        { "type": "Image", "sprite": "panel", "color": "#20304080", "imageType": "Filled", "fillMethod": "Radial360",
          "fillOrigin": 2, "fillAmount": 0.25 } ],
      "children": [
        { "name": "btn_Close", "position": [300, 200], "components": [
            { "type": "RectTransform", "sizeDelta": [120, 120] },
            { "type": "Image" },
            { "type": "Button", "targetGraphic": "PausePage/btn_Close/icon", "pressedScale": 0.9 } ],
          "children": [ { "name": "icon", "components": [ { "type": "Image", "sprite": "close" } ] } ] },
        { "name": "txt_Title", "components": [
            { "type": "Text", "text": "<color=#FFD700>Paused</color>", "fontSize": 64, "alignment": "MiddleCenter",
              "autoSize": true, "maxFontSize": 80 },
            { "type": "LocalizedText", "term": "paused" } ] },
        { "name": "list", "components": [
            { "type": "RectTransform", "sizeDelta": [600, 800] },
            { "type": "ScrollView", "direction": "Horizontal", "spacing": 12, "content": "PausePage/list/Content" } ],
          "children": [ { "name": "Content", "components": [
              { "type": "RectTransform" },
              { "type": "GridLayout", "cellSize": [200, 100], "columns": 2, "padding": { "left": 4, "top": 6 } } ] } ] }
      ] }
  ]
})";

// Adds nothing to the base fixture but a suite name; the world is still reset around each test.
class UiContent : public UiTest {};

TEST_F(UiContent, PagesLoadFromContentAndCopyWithEveryField) {
  const LoadResult loaded = ContentLoader::LoadText(kPage, "pause_page.json");
  // Stops here on failure, since the lines below dereference the root. The message checks for an
  // empty list first because front() on one is undefined.
  ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
  GameObject* root = loaded.root;
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 2);
  GameObject* page = root->transform()->Find("PausePage")->gameObject();
  const Image* panel = page->GetComponent<Image>();
  EXPECT_EQ(panel->imageType, ImageType::Filled);
  EXPECT_EQ(panel->fillMethod, ImageFill::Method::Radial360);
  EXPECT_EQ(panel->fillOrigin, 2);
  EXPECT_FLOAT_EQ(panel->fillAmount, 0.25f);
  EXPECT_FALSE(page->GetComponent<CanvasGroup>()->blocksRaycasts);
  const Button* close = root->transform()->Find("PausePage/btn_Close")->gameObject()->GetComponent<Button>();
  // The button has an Image of its own as well, so this tells a resolved path from a fallback to
  // the button's own picture. The icon is a child, written after the button's components, so the
  // path can be resolved only once that child exists.
  EXPECT_EQ(close->targetGraphic.Get(), root->transform()->Find("PausePage/btn_Close/icon")->gameObject()->GetComponent<Image>());
  EXPECT_FLOAT_EQ(close->pressedScale, 0.9f);
  // The position is given on the object, not in its RectTransform entry, and still has to arrive
  // as the anchored position.
  EXPECT_EQ(close->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{300, 200}));
  const Text* title = root->transform()->Find("PausePage/txt_Title")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(title->autoSize);
  // The page does not mention this field, so false is what a label has by default.
  EXPECT_FALSE(title->raycastTarget);
  const ScrollView* list = root->transform()->Find("PausePage/list")->gameObject()->GetComponent<ScrollView>();
  EXPECT_EQ(list->direction, ScrollDirection::Horizontal);
  // The path names an object, while the field holds that object's RectTransform; for targetGraphic
  // above it was the Image.
  EXPECT_EQ(list->content.Get(), root->transform()->Find("PausePage/list/Content")->gameObject()->GetComponent<RectTransform>());
  const GridLayout* grid = list->content->GetComponent<GridLayout>();
  EXPECT_FLOAT_EQ(grid->padding.left, 4.f);
  EXPECT_FLOAT_EQ(grid->padding.top, 6.f);

  // A copy points into itself.
  GameObject* copy = Instantiate(root);
  const Button* copiedClose = copy->transform()->Find("PausePage/btn_Close")->gameObject()->GetComponent<Button>();
  // The source page is still alive, so a reference copied as it stands would look valid while
  // pointing at the wrong page. Comparing with the icon found under the copy tells the two apart.
  EXPECT_EQ(copiedClose->targetGraphic.Get(), copy->transform()->Find("PausePage/btn_Close/icon")->gameObject()->GetComponent<Image>());
  EXPECT_EQ(copy->transform()->Find("PausePage/list")->gameObject()->GetComponent<ScrollView>()->content.Get(),
            copy->transform()->Find("PausePage/list/Content")->gameObject()->GetComponent<RectTransform>());
}

TEST_F(UiContent, WrongFieldValuesAreReportedWithTheirPlace) {
  // "Middle" is not a full alignment name as "MiddleCenter" is, and "big" is text where a number
  // belongs.
  const LoadResult loaded = ContentLoader::LoadText(R"({
    "name": "Canvas",
    "components": [ { "type": "Canvas" } ],
    "children": [ { "name": "t", "components": [ { "type": "Text", "alignment": "Middle", "fontSize": "big" } ] } ]
  })", "bad_page.json");
  // Wrong fields do not cost the page: the root is still built.
  ASSERT_NE(loaded.root, nullptr);
  // Both mistakes sit in one component, so the first must not end the reading of the rest. It is
  // an assertion because errors[0] is read next.
  ASSERT_EQ(loaded.errors.size(), 2u);
  EXPECT_NE(loaded.errors[0].find("bad_page.json"), std::string::npos);
  EXPECT_NE(loaded.errors[0].find("alignment"), std::string::npos);
}

}  // namespace
