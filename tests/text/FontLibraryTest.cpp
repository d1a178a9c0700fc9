/*
 * Checks how text is split by script, and how a font is found, measured and drawn for each script.
 * The tests share the one FontLibrary instance, so a test that changes a font path has to put it
 * back for those that follow. Widths come from the real font files, which therefore have to be
 * installed; they are compared with bounds or with each other, not with exact values.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"

namespace {

using Script = FontLibrary::Script;

// The expected pieces are kept as text instead of offsets, so that a case can be read at a glance.
struct SplitCase {
  std::string text;
  std::vector<std::pair<Script, std::string>> pieces;
};

// Digits, blanks and punctuation have no script of their own and join the piece they stand in, so
// "LEVEL " keeps its blank. Text made only of them, such as "12:05", counts as Latin, and kana are
// grouped with Han.
TEST(FontLibrary, SplitsTextIntoPiecesOfOneScript) {
  const std::vector<SplitCase> cases = {
      {"Level 31", {{Script::Latin, "Level 31"}}},
      {"Màn 31 không đủ", {{Script::Latin, "Màn 31 không đủ"}}},
      {"레벨 31", {{Script::Hangul, "레벨 31"}}},
      {"LEVEL 레벨", {{Script::Latin, "LEVEL "}, {Script::Hangul, "레벨"}}},
      {"स्तर 31", {{Script::Devanagari, "स्तर 31"}}},
      {"第 31 关", {{Script::Han, "第 31 关"}}},
      {"ハートが足りません！", {{Script::Han, "ハートが足りません！"}}},
      {"Coin पर्याप्त नहीं", {{Script::Latin, "Coin "}, {Script::Devanagari, "पर्याप्त नहीं"}}},
      {"  31: 한", {{Script::Hangul, "  31: 한"}}},  // leading neutral characters take the first script
      {"12:05", {{Script::Latin, "12:05"}}},
      {"Coin 부족합니다", {{Script::Latin, "Coin "}, {Script::Hangul, "부족합니다"}}},
      {"", {}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::pair<Script, std::string>> got;
    // A piece's begin and end are byte offsets with end exclusive: "LEVEL 레벨" gives 0 to 6 and 6
    // to 12, as each Hangul syllable takes three bytes.
    for (const FontLibrary::Piece& p : FontLibrary::SplitByScript(c.text))
      got.emplace_back(p.script, c.text.substr(p.begin, p.end - p.begin));
    EXPECT_EQ(got, c.pieces) << c.text;
  }
}

TEST(FontLibrary, OpensTheInstalledFontOfEveryScript) {
  FontLibrary& lib = FontLibrary::Instance();
  LogCapture log;
  for (Script s : {Script::Latin, Script::Hangul, Script::Han, Script::Devanagari}) {
    EXPECT_NE(lib.Font(s, false, 24), nullptr);
    EXPECT_NE(lib.Font(s, true, 24), nullptr);
  }
  EXPECT_EQ(lib.Resolve(FontLibrary::Face::Cjk, false), FontLibrary::Face::Cjk);
  EXPECT_EQ(lib.Resolve(FontLibrary::Face::Devanagari, false), FontLibrary::Face::Devanagari);
  EXPECT_TRUE(log.Lines().empty());
  // Each script's text has width in its own font.
  EXPECT_GT(lib.MeasureWidth(Script::Hangul, false, 24, "레벨"), 20);
  EXPECT_GT(lib.MeasureWidth(Script::Devanagari, false, 24, "स्तर"), 20);
  EXPECT_GT(lib.MeasureWidth(Script::Han, false, 24, "关卡"), 20);
}

TEST(FontLibrary, ShapesDevanagariConjuncts) {
  // With the script set, the shaper joins क + ् + ष into one conjunct glyph: the cluster
  // is narrower than its letters drawn apart with a visible virama.
  FontLibrary& lib = FontLibrary::Instance();
  const int joined = lib.MeasureWidth(Script::Devanagari, false, 48, "क्ष");
  const int apart = lib.MeasureWidth(Script::Devanagari, false, 48, "क") + lib.MeasureWidth(Script::Devanagari, false, 48, "्") +
                    lib.MeasureWidth(Script::Devanagari, false, 48, "ष");
  // Without this check a failed measurement of 0 would pass the comparison below.
  EXPECT_GT(joined, 0);
  EXPECT_LT(joined, apart);
}

TEST(FontLibrary, MissingFontIsReportedOnceAndDejaVuStandsIn) {
  FontLibrary& lib = FontLibrary::Instance();
  // Both paths are saved because the library outlives this test.
  const auto original = lib.FontPath(FontLibrary::Face::Devanagari, false);
  const auto originalBold = lib.FontPath(FontLibrary::Face::Devanagari, true);
  lib.SetFontPath(FontLibrary::Face::Devanagari, false, "/nonexistent/Lohit-Missing.ttf");
  lib.SetFontPath(FontLibrary::Face::Devanagari, true, "/nonexistent/Lohit-Missing.ttf");
  {
    // The capture sits in its own block so that it ends before the paths are restored.
    LogCapture log;
    EXPECT_EQ(lib.Resolve(FontLibrary::Face::Devanagari, false), FontLibrary::Face::Latin);
    EXPECT_NE(lib.Font(Script::Devanagari, false, 20), nullptr);
    EXPECT_GT(lib.MeasureWidth(Script::Devanagari, false, 20, "स्तर 31"), 0);
    // A second size asks for the missing font again, which must not log the error again; the count
    // below stays at one.
    lib.Font(Script::Devanagari, false, 30);
    size_t errors = 0;
    for (const auto& line : log.Lines())
      if (line.level == LogLevel::Error && line.text.find("/nonexistent/Lohit-Missing.ttf") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.Contains("DejaVu Sans instead", LogLevel::Error));
  }
  lib.SetFontPath(FontLibrary::Face::Devanagari, false, original);
  lib.SetFontPath(FontLibrary::Face::Devanagari, true, originalBold);
  // Getting the face back shows that setting a path also clears the remembered failure.
  EXPECT_EQ(lib.Resolve(FontLibrary::Face::Devanagari, false), FontLibrary::Face::Devanagari);
}

TEST(FontLibrary, RendersStraightAlphaSurfaces) {
  SDL_Surface* s = FontLibrary::Instance().Render(Script::Latin, false, 32, "Hi", Color(1, 0, 0));
  ASSERT_NE(s, nullptr);
  EXPECT_GT(s->w, 10);
  EXPECT_GT(s->h, 10);
  // The caller owns the rendered surface and has to free it.
  SDL_FreeSurface(s);
  // Empty text gives null instead of an empty surface, so callers have to check before using the
  // result.
  EXPECT_EQ(FontLibrary::Instance().Render(Script::Latin, false, 32, "", Color()), nullptr);
}

}  // namespace
