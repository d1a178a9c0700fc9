/*
 * Checks the parsing of marked-up text into text and sprite runs, and the UTF-8 helpers that step
 * through text. The parse cases form a table in which each row becomes a test of its own, run by
 * GivesRuns. The rule behind many of them is that whatever is not a complete, known tag stays in
 * the text as written, so bad markup is shown and not lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace {

using TextRun = RichText::Run;

// Builds an expected text run. No colour means that no colour tag applies, which the tests tell
// apart from a run that has one.
TextRun T(std::string text, std::optional<Color> color = std::nullopt) {
  TextRun r;
  r.text = std::move(text);
  r.color = color;
  return r;
}
// Builds an expected sprite run; its text stays empty, and the comparison checks that too.
TextRun S(std::string sprite, std::optional<Color> color = std::nullopt) {
  TextRun r;
  r.kind = RichText::Run::Kind::Sprite;
  r.sprite = std::move(sprite);
  r.color = color;
  return r;
}

constexpr Color kRed = Color::FromRgba8(255, 0, 0);
constexpr Color kGold = Color::FromRgba8(0xFF, 0xD7, 0x00);
constexpr Color kHalfBlue = Color::FromRgba8(0, 0, 255, 0x80);

// The name also becomes the test's name once it is cleaned up, so two rows must not differ only in
// blanks or punctuation.
struct ParseCase {
  const char* name;
  std::string input;
  std::vector<TextRun> expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesRuns) {
  const ParseCase& c = GetParam();
  const std::vector<TextRun> runs = RichText::Parse(c.input);
  // This has to stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(runs.size(), c.expected.size()) << c.input;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].kind, c.expected[i].kind) << c.input << " run " << i;
    EXPECT_EQ(runs[i].text, c.expected[i].text) << c.input << " run " << i;
    EXPECT_EQ(runs[i].sprite, c.expected[i].sprite) << c.input << " run " << i;
    EXPECT_EQ(runs[i].color.has_value(), c.expected[i].color.has_value()) << c.input << " run " << i;
    // A mismatch in the check above does not end the test, so this guard keeps an empty colour
    // from being read.
    if (runs[i].color && c.expected[i].color) {
      // One step of an 8-bit channel is about 0.0039, so a tolerance of 0.001 absorbs float
      // rounding but still catches a colour that is one step off.
      EXPECT_NEAR(runs[i].color->r, c.expected[i].color->r, 1e-3) << c.input;
      EXPECT_NEAR(runs[i].color->g, c.expected[i].color->g, 1e-3) << c.input;
      EXPECT_NEAR(runs[i].color->b, c.expected[i].color->b, 1e-3) << c.input;
      EXPECT_NEAR(runs[i].color->a, c.expected[i].color->a, 1e-3) << c.input;
    }
  }
}

// Neighbouring text of equal colour is joined, so "<color=#F00>r</color><color=red>s</color>"
// gives the single run "rs". Closing an inner colour returns to the outer one. When an opening tag
// is rejected its closing tag has nothing to close, so both remain as text.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "Hello", {T("Hello")}},
        ParseCase{"empty", "", {}},
        ParseCase{"colour span", "a<color=#FF0000>b</color>c", {T("a"), T("b", kRed), T("c")}},
        ParseCase{"colour with alpha", "<color=#0000FF80>x</color>", {T("x", kHalfBlue)}},
        ParseCase{"short colour and name", "<color=#F00>r</color><color=red>s</color>", {T("rs", kRed)}},
        ParseCase{"quoted colour", "<color=\"#FFD700\">300</color>", {T("300", kGold)}},
        ParseCase{"nested colours", "<color=red>a<color=#FFD700>b</color>c</color>",
                  {T("a", kRed), T("b", kGold), T("c", kRed)}},
        ParseCase{"unclosed colour runs to the end", "<color=red>abc", {T("abc", kRed)}},
        ParseCase{"sprite with quotes", "300 <sprite name=\"coin\">", {T("300 "), S("coin")}},
        ParseCase{"sprite without quotes", "<sprite name=coin>!", {S("coin"), T("!")}},
        ParseCase{"sprite with backslash quotes", "300 <sprite name=\\\"coin\\\">", {T("300 "), S("coin")}},
        ParseCase{"price text form", "10 <sprite=\"coin\" name=\"coin\">", {T("10 "), S("coin")}},
        ParseCase{"price text form escaped", "<sprite=\\\"infinity\\\" name=\\\"infinity\\\">", {S("infinity")}},
        ParseCase{"sprite value only", "<sprite=heart>", {S("heart")}},
        ParseCase{"sprite inside colour", "<color=red><sprite name=\"coin\"></color>", {S("coin", kRed)}},
        ParseCase{"line break before sprite", "free on 14:59 \n 300 <sprite=\"coin\" name=\"coin\">",
                  {T("free on 14:59 \n 300 "), S("coin")}},
        ParseCase{"unknown tag literal", "<b>bold</b>", {T("<b>bold</b>")}},
        ParseCase{"bad colour literal", "<color=#12>x</color>", {T("<color=#12>x</color>")}},
        ParseCase{"unknown colour name literal", "<color=mauve>x", {T("<color=mauve>x")}},
        ParseCase{"stray closing tag literal", "a</color>b", {T("a</color>b")}},
        ParseCase{"tag never closed", "a <sprite name=\"coin\"", {T("a <sprite name=\"coin\"")}},
        ParseCase{"lone angle brackets", "1 < 2 > 0", {T("1 < 2 > 0")}},
        ParseCase{"unterminated quote", "<sprite name=\"coin>x", {T("<sprite name=\"coin>x")}},
        ParseCase{"sprite without a name", "<sprite>", {T("<sprite>")}},
        ParseCase{"sprite with unknown attribute", "<sprite name=a size=3>", {T("<sprite name=a size=3>")}},
        ParseCase{"quote keeps angle bracket", "<sprite name=\"a>b\">", {S("a>b")}},
        ParseCase{"case of tag names", "<COLOR=RED>x</Color>", {T("x", kRed)}},
        ParseCase{"vietnamese", "Không đủ <sprite name=coin>", {T("Không đủ "), S("coin")}}),
    [](const ::testing::TestParamInfo<ParseCase>& param) {
      std::string n = param.param.name;
      // Test names may hold only letters, digits and underscores, so "colour span" becomes
      // "colour_span". The cast is needed because isalnum is undefined for negative values, which
      // a plain char can hold.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RichText, MalformedInputNeverCrashesAndKeepsEveryCharacter) {
  // Text full of '<' with no '>' must not scan quadratically or lose characters.
  std::string many(20000, '<');
  const std::vector<TextRun> runs = RichText::Parse(many);
  // The rejected brackets are gathered into one run, not one run for each.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, many);

  // None of these is a tag: every character is shown as written.
  const std::vector<std::string> odd = {"<", ">", "<>", "</>", "<=>", "<color=>", "<color=#>", "</color", "<sprite name=>",
                                        "<sprite name=\\\">", "<\xff\xfe>", std::string("<co\0lor>", 8)};
  for (const std::string& s : odd) {
    std::string rebuilt;
    // Only text is joined here, so anything wrongly taken for a tag would leave a gap and fail the
    // comparison. One entry holds a zero byte and is built with its length of 8, since a plain
    // literal would end there.
    for (const TextRun& r : RichText::Parse(s)) rebuilt += r.text;
    EXPECT_EQ(rebuilt, s) << testing::PrintToString(s);
  }
  // The first bracket starts no valid tag and stays as text, while the tag is found from the
  // second one on. The last bracket comes after the tag and is therefore red, in a colour left
  // open to the end.
  const std::vector<TextRun> around = RichText::Parse("<<color=red>>");
  ASSERT_EQ(around.size(), 2u);
  EXPECT_EQ(around[0].text, "<");
  EXPECT_EQ(around[1].text, ">");
  EXPECT_TRUE(around[1].color.has_value());
}

TEST(RichText, PlainTextDropsMarkup) {
  // The sprite leaves nothing behind, but the blank before it stays, hence the blank at the end.
  EXPECT_EQ(RichText::PlainText("Coin <color=#FF0000>not enough</color> <sprite name=\"coin\">"), "Coin not enough ");
}

struct Utf8Case {
  std::string bytes;
  std::vector<char32_t> codePoints;
};

// Each byte of a broken sequence gives one replacement, and decoding resumes at the very next
// byte. That is why the cut-off pair E1 BB gives two, the surrogate gives three, and the x after a
// stray 80 still comes through.
TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  const std::vector<Utf8Case> cases = {
      {"a", {U'a'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE1\xBB\x87", {0x1EC7}},           // ệ
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {Utf8::kReplacement}},        // cut short
      {"\xE1\xBB", {Utf8::kReplacement, Utf8::kReplacement}},
      {"\x80x", {Utf8::kReplacement, U'x'}},  // stray continuation
      {"\xC0\xAF", {Utf8::kReplacement, Utf8::kReplacement}},  // overlong
      {"\xED\xA0\x80", {Utf8::kReplacement, Utf8::kReplacement, Utf8::kReplacement}},  // surrogate
  };
  for (const Utf8Case& c : cases) {
    std::vector<char32_t> got;
    // The loop ends only because Next moves pos forward even on broken bytes.
    for (size_t pos = 0; pos < c.bytes.size();) got.push_back(Utf8::Next(c.bytes, pos));
    EXPECT_EQ(got, c.codePoints) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8, PreviousBoundaryStepsOverWholeCharacters) {
  const std::string s = "aé한\xF0\x9F\x98\x80";
  // The characters take 1, 2, 3 and 4 bytes, 10 in all, so stepping back from the end stops at 6,
  // 3, 1 and 0.
  size_t pos = s.size();
  std::vector<size_t> stops;
  while (pos > 0) {
    pos = Utf8::PreviousBoundary(s, pos);
    stops.push_back(pos);
  }
  EXPECT_EQ(stops, (std::vector<size_t>{6, 3, 1, 0}));
  const std::string broken = "a\x80\x80";
  // Continuation bytes without a lead byte do not form a character, so the step back is a single
  // byte and does not run on to the letter.
  EXPECT_EQ(Utf8::PreviousBoundary(broken, 3), 2u);
}

}  // namespace
