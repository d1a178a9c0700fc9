/*
 * Builds layouts from marked-up text and checks how they are broken into lines, aligned, coloured
 * and fitted to a box. A layout keeps one flat list of segments, and each line refers to a range
 * of it; LineText turns such a range back into text for the checks. Glyph widths depend on the
 * fonts, so they are tested as limits and relations instead of fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextLayout.h"

namespace {

// A width of 0 means no wrapping: lines then end only at line breaks in the text.
TextLayout::Settings Settings(int px, float width = 0.f, TextAnchor a = TextAnchor::UpperLeft) {
  TextLayout::Settings s;
  s.pixelSize = px;
  s.maxWidth = width;
  s.alignment = a;
  return s;
}

// Joins the segments from first up to first + count, with a sprite written as its name in square
// brackets so that it can be told from text.
std::string LineText(const TextLayout& l, size_t line) {
  std::string out;
  const TextLayout::Line& ln = l.Lines()[line];
  for (size_t i = ln.first; i < ln.first + ln.count; ++i) out += l.Segments()[i].kind == TextLayout::Segment::Kind::Sprite ? "[" + l.Segments()[i].sprite + "]" : l.Segments()[i].text;
  return out;
}

TEST(TextLayout, WrapsAtBlanksWithinTheWidth) {
  const TextLayout l = TextLayout::Build("Hold the arrow buttons to roll", Settings(32, 200.f));
  ASSERT_GE(l.Lines().size(), 2u);
  for (size_t i = 0; i < l.Lines().size(); ++i) {
    // The extra half pixel allows for rounding in the measured widths.
    EXPECT_LE(l.Lines()[i].width, 200.5f) << LineText(l, i);
    const std::string t = LineText(l, i);
    EXPECT_FALSE(t.empty());
    EXPECT_NE(t.front(), ' ') << "a wrapped line starts with its word";
    EXPECT_NE(t.back(), ' ') << "blanks at a line end are dropped";
  }
  EXPECT_FALSE(l.BrokeWords());
  // The block reports the width it was given, not that of its longest line, which is what leaves
  // room for alignment.
  EXPECT_FLOAT_EQ(l.Size().x, 200.f);
  // Lines follow each other downwards.
  for (size_t i = 1; i < l.Lines().size(); ++i) EXPECT_GT(l.Lines()[i].top, l.Lines()[i - 1].top);
}

TEST(TextLayout, LineBreaksAndWithoutWrapOneLinePerBreak) {
  const TextLayout l = TextLayout::Build("free on 14:59 \n 300 <sprite name=\"coin\">", Settings(30));
  ASSERT_EQ(l.Lines().size(), 2u);
  // The blank before the line break is dropped, but the one after it is kept and starts the next
  // line.
  EXPECT_EQ(LineText(l, 0), "free on 14:59");
  EXPECT_EQ(LineText(l, 1), " 300 [coin]");
  const TextLayout::Segment& coin = l.Segments().back();
  EXPECT_EQ(coin.kind, TextLayout::Segment::Kind::Sprite);
  EXPECT_GT(coin.rect.width, 20.f);
  // A sprite takes up a square.
  EXPECT_FLOAT_EQ(coin.rect.width, coin.rect.height);
}

TEST(TextLayout, AlignsEachLineInTheWidth) {
  struct Case {
    TextAnchor anchor;
    float share;
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0.f}, Case{TextAnchor::MiddleCenter, 0.5f}, Case{TextAnchor::LowerRight, 1.f}}) {
    const TextLayout l = TextLayout::Build("Play", Settings(40, 400.f, c.anchor));
    ASSERT_EQ(l.Lines().size(), 1u);
    const float lineWidth = l.Lines()[0].width;
    EXPECT_NEAR(l.Segments()[0].rect.x, (400.f - lineWidth) * c.share, 1.f);
    // The block sits in a taller box by the vertical share.
    const Vector2 origin = l.OriginIn({400.f, 200.f}, c.anchor);
    EXPECT_NEAR(origin.y, (200.f - l.Size().y) * c.share, 0.01f);
  }
}

TEST(TextLayout, ChineseAndJapaneseBreakBetweenCharacters) {
  const TextLayout l = TextLayout::Build("このテーマはまだ開放されていません", Settings(32, 150.f));
  ASSERT_GE(l.Lines().size(), 2u);
  // The text has no blanks, yet breaking it does not count as cutting a word, because a break
  // between these characters is allowed.
  EXPECT_FALSE(l.BrokeWords());
  for (const TextLayout::Line& line : l.Lines()) EXPECT_LE(line.width, 150.5f);
}

TEST(TextLayout, AWordWiderThanTheWidthIsCutBetweenLetters) {
  const TextLayout l = TextLayout::Build("Supercalifragilistic", Settings(40, 120.f));
  EXPECT_TRUE(l.BrokeWords());
  ASSERT_GE(l.Lines().size(), 2u);
  std::string all;
  for (size_t i = 0; i < l.Lines().size(); ++i) {
    EXPECT_LE(l.Lines()[i].width, 120.5f);
    all += LineText(l, i);
  }
  // Nothing is lost at the cuts, and no hyphen is added.
  EXPECT_EQ(all, "Supercalifragilistic");
}

TEST(TextLayout, MixedScriptsKeepOneBaseline) {
  const TextLayout l = TextLayout::Build("Coin पर्याप्त नहीं 레벨", Settings(36));
  ASSERT_EQ(l.Lines().size(), 1u);
  // A blank stays with the script before it, so the three scripts make three segments and not
  // five.
  ASSERT_EQ(l.Segments().size(), 3u);
  EXPECT_EQ(l.Segments()[1].script, FontLibrary::Script::Devanagari);
  EXPECT_EQ(l.Segments()[2].script, FontLibrary::Script::Hangul);
  // Segments follow each other without overlapping.
  for (size_t i = 1; i < l.Segments().size(); ++i)
    EXPECT_NEAR(l.Segments()[i].rect.x, l.Segments()[i - 1].rect.x + l.Segments()[i - 1].rect.width, 0.01f);
}

TEST(TextLayout, ColourSpansBecomeSegmentsOfTheirColour) {
  TextLayout::Settings s = Settings(30);
  // This base colour applies to the text outside the tags, here the first and last of the three
  // segments.
  s.color = Color(1, 1, 1);
  const TextLayout l = TextLayout::Build("Get <color=#FF0000>300</color> coins", s);
  ASSERT_EQ(l.Segments().size(), 3u);
  EXPECT_EQ(l.Segments()[1].text, "300");
  EXPECT_EQ(l.Segments()[1].color, Color::FromRgba8(255, 0, 0));
  EXPECT_EQ(l.Segments()[0].color, Color(1, 1, 1));
}

TEST(TextLayout, FitPixelSizeFindsTheLargestSizeThatFits) {
  const std::vector<RichText::Run> runs = RichText::Parse("Theme not opened yet");
  TextLayout::Settings s = Settings(10, 300.f);
  // The size set above is only a placeholder; the search tries sizes from 8 to 120 and its result
  // replaces it.
  const int size = TextLayout::FitPixelSize(runs, s, {300.f, 50.f}, 8, 120);
  s.pixelSize = size;
  const TextLayout fits = TextLayout::Build(runs, s);
  EXPECT_LE(fits.Size().y, 50.5f);
  EXPECT_FALSE(fits.BrokeWords());
  s.pixelSize = size + 1;
  const TextLayout bigger = TextLayout::Build(runs, s);
  // One pixel more has to fail, either by height or by forcing a cut inside a word, which proves
  // that the result is the largest fit. The box is only 50 high, so the search ends well below its
  // upper bound of 120.
  EXPECT_TRUE(bigger.Size().y > 50.5f || bigger.BrokeWords());
}

TEST(TextLayout, EmptyTextHasNoLines) {
  const TextLayout l = TextLayout::Build("", Settings(30, 100.f));
  // Empty text gives no line at all, not one empty line, so code that reads the first line has to
  // check first.
  EXPECT_TRUE(l.Lines().empty());
  EXPECT_EQ(l.Size().y, 0.f);
}

}  // namespace
