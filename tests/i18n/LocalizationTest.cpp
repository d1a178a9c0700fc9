/*
 * Exercises the static Localization table: loading it from JSON, choosing a language, looking
 * texts up with their fallbacks, filling in placeholders and telling listeners of a change. Most
 * tests load a small table with gaps in it, pick a language and compare the text that comes back;
 * the last one reads the shipped table. Language, texts and the parameter callback are shared by
 * the whole process, so the fixture clears them on both sides of a test. A lookup depends on the
 * order of calls: load first, then choose the language, then read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"

namespace {

using Json = nlohmann::json;

// The gaps matter to the tests: "level" has no Korean text, "blank korean" has an empty one, and
// Vietnamese alone has a native name. Filling them in would leave the fallback checks with nothing
// to fall back from.
Json SmallTable() {
  return Json::parse(R"({
    "languages": [
      {"name": "ENGLISH", "aliases": ["English", "en"]},
      {"name": "VIETNAMESE", "aliases": ["Vietnamese", "vi"], "native": "Tiếng Việt"},
      {"name": "KOREA", "aliases": ["Korean"]}
    ],
    "terms": {
      "not enough": {"ENGLISH": "not enough", "VIETNAMESE": "không đủ", "KOREA": "부족합니다"},
      "level": {"ENGLISH": "Level", "VIETNAMESE": "Màn"},
      "level caption": {"ENGLISH": "LEVEL {MAP_LEVEL}", "KOREA": "레벨 {MAP_LEVEL}"},
      "blank korean": {"ENGLISH": "Close", "KOREA": ""}
    }
  })");
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing in Localization belongs to the world, so resetting the world alone would leave a
    // language or callback behind for the next test.
    Localization::ResetForTests();
    World::Reset();
  }
  void TearDown() override {
    Localization::ResetForTests();
    World::Reset();
  }
};

TEST_F(LocalizationTest, LooksUpInTheLanguageThenEnglishThenTheTerm) {
  ASSERT_TRUE(Localization::LoadJson(SmallTable(), "test table"));
  struct Case {
    const char* language;
    const char* term;
    const char* expected;
  };
  const Case cases[] = {
      {"ENGLISH", "not enough", "not enough"},
      {"VIETNAMESE", "not enough", "không đủ"},
      {"KOREA", "not enough", "부족합니다"},
      {"KOREA", "level", "Level"},               // no Korean text: English
      {"KOREA", "blank korean", "Close"},        // an empty text counts as missing
      {"VIETNAMESE", "Theme not opened yet", "Theme not opened yet"},  // unknown term: itself
  };
  for (const Case& c : cases) {
    // Asserted, because after a refused switch the lookup below would be judged in the language of
    // the case before.
    ASSERT_TRUE(Localization::SetLanguage(c.language));
    EXPECT_EQ(Localization::Get(c.term), c.expected) << c.language << " / " << c.term;
  }
}

TEST_F(LocalizationTest, SetLanguageTakesNamesAliasesAndAnyCase) {
  ASSERT_TRUE(Localization::LoadJson(SmallTable(), "test table"));
  for (const char* name : {"Vietnamese", "vi", "VIETNAMESE", "vietnamese"}) {
    // Back to English before each spelling, so that every one has to make the switch itself;
    // otherwise the second would pass on the language the first had left.
    Localization::SetLanguage("ENGLISH");
    EXPECT_TRUE(Localization::SetLanguage(name)) << name;
    EXPECT_EQ(Localization::CurrentLanguage(), "VIETNAMESE") << name;
  }
  EXPECT_EQ(Localization::NativeName("VIETNAMESE"), "Tiếng Việt");
  // Without a "native" entry the table's own name is handed back, not an empty text.
  EXPECT_EQ(Localization::NativeName("KOREA"), "KOREA");
}

TEST_F(LocalizationTest, UnknownLanguageStaysAndIsReported) {
  ASSERT_TRUE(Localization::LoadJson(SmallTable(), "test table"));
  Localization::SetLanguage("KOREA");
  LogCapture log;
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), "KOREA");
  EXPECT_TRUE(log.Contains("Klingon", LogLevel::Error));
  EXPECT_EQ(Localization::Get("not enough"), "부족합니다");
}

TEST_F(LocalizationTest, PlaceholdersGoToTheCallOrTheGlobalCallback) {
  ASSERT_TRUE(Localization::LoadJson(SmallTable(), "test table"));
  Localization::SetLanguage("KOREA");
  EXPECT_EQ(Localization::Get("level caption"), "레벨 {MAP_LEVEL}");  // nobody answers: left as written
  // The name arrives without its braces. Returning nullopt means "not mine", and the placeholder
  // then stays in the text as written, as {OTHER} does below.
  Localization::SetParameterCallback([](std::string_view name) -> std::optional<std::string> {
    if (name == "MAP_LEVEL") return "4";
    return std::nullopt;
  });
  EXPECT_EQ(Localization::Get("level caption"), "레벨 4");
  const auto local = [](std::string_view name) -> std::optional<std::string> {
    if (name == "MAP_LEVEL") return "31";
    return std::nullopt;
  };
  // A callback passed with the call goes before the global one: 31, not 4. It holds for this call
  // alone, and the cases below get 4 again.
  EXPECT_EQ(Localization::Get("level caption", local), "레벨 31");
  struct Case {
    const char* text;
    const char* expected;
  };
  // With a null callback the global one set above answers. A placeholder needs both braces and the
  // exact name, so a space inside or a missing end leaves the text untouched. In "{{MAP_LEVEL}}"
  // the inner pair is replaced and the outer pair stays, which gives "{4}".
  for (const Case& c : {Case{"{MAP_LEVEL}/{MAP_LEVEL}", "4/4"}, Case{"{OTHER} {MAP_LEVEL}", "{OTHER} 4"},
                        Case{"{ MAP_LEVEL}", "{ MAP_LEVEL}"}, Case{"{}", "{}"}, Case{"{MAP_LEVEL", "{MAP_LEVEL"},
                        Case{"{{MAP_LEVEL}}", "{4}"}, Case{"no braces", "no braces"}})
    EXPECT_EQ(Localization::ApplyParameters(c.text, nullptr), c.expected) << c.text;
}

TEST_F(LocalizationTest, BrokenTablesAreReportedAndLoseNothing) {
  ASSERT_TRUE(Localization::LoadJson(SmallTable(), "test table"));
  Localization::SetLanguage("VIETNAMESE");
  {
    // Scoped so that this capture ends before the one for the mixed table begins, and each set of
    // messages is looked for in its own log.
    LogCapture log;
    EXPECT_FALSE(Localization::LoadJson(Json::parse(R"({"terms": {}})"), "no-languages.json"));
    EXPECT_TRUE(log.Contains("no-languages.json", LogLevel::Error));
    // Valid JSON, but a list at the top where an object is needed, so it is refused like a table
    // without languages.
    EXPECT_FALSE(Localization::LoadJson(Json::parse("[1, 2]"), "array.json"));
    const auto bad = std::filesystem::temp_directory_path() / "rq_i18n_broken.json";
    // The unnamed stream closes at the end of this statement, so the cut-off JSON is on disk
    // before Load opens it.
    std::ofstream(bad) << "{ \"languages\": [ ";
    EXPECT_FALSE(Localization::Load(bad));
    EXPECT_TRUE(log.Contains(bad.string(), LogLevel::Error));
    std::filesystem::remove(bad);
    EXPECT_FALSE(Localization::Load("/nonexistent/terms.json"));
  }
  EXPECT_EQ(Localization::Get("not enough"), "không đủ");  // the good table is still there

  // Wrong entries inside a table are skipped with their place named; the rest loads.
  LogCapture log;
  // Four kinds of wrong entry: a language without "name" at index 2, a number as a text, a text
  // for a language the table does not list, and a term that is no object. Each is reported as the
  // source name, " at " and the path to the entry.
  const Json mixed = Json::parse(R"({
    "languages": [{"name": "ENGLISH"}, {"name": "VIETNAMESE"}, {"nom": "x"}],
    "terms": {
      "ok": {"ENGLISH": "OK", "VIETNAMESE": "Được"},
      "bad value": {"ENGLISH": 3, "VIETNAMESE": "xấu"},
      "bad language": {"FRENCH": "non", "ENGLISH": "no"},
      "not an object": "oops"
    }
  })");
  ASSERT_TRUE(Localization::LoadJson(mixed, "mixed.json"));
  EXPECT_TRUE(log.Contains("mixed.json at /terms/bad value/ENGLISH", LogLevel::Error));
  EXPECT_TRUE(log.Contains("mixed.json at /terms/bad language/FRENCH", LogLevel::Error));
  EXPECT_TRUE(log.Contains("mixed.json at /terms/not an object", LogLevel::Error));
  EXPECT_TRUE(log.Contains("mixed.json at /languages/2", LogLevel::Error));
  // The language chosen under the old table is kept, since the new one lists it too.
  EXPECT_EQ(Localization::CurrentLanguage(), "VIETNAMESE");
  EXPECT_EQ(Localization::Get("ok"), "Được");
  EXPECT_EQ(Localization::Get("bad value"), "xấu");
  Localization::SetLanguage("ENGLISH");
  // The English entry was the number 3 and was skipped, so there is no English to fall back on.
  // The Vietnamese text is not borrowed; the term itself comes back.
  EXPECT_EQ(Localization::Get("bad value"), "bad value");
}

TEST_F(LocalizationTest, ListenersHearChangesWhileTheirOwnerLives) {
  ASSERT_TRUE(Localization::LoadJson(SmallTable(), "test table"));
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int heardA = 0, heardB = 0;
  // The id is not kept: this subscription can end only with its owner, while the one for b is
  // ended by its id.
  Localization::Subscribe(a->transform(), [&] { ++heardA; });
  const uint64_t idB = Localization::Subscribe(b->transform(), [&] { ++heardB; });
  const uint64_t before = Localization::Version();
  Localization::SetLanguage("KOREA");
  Localization::SetLanguage("KOREA");  // choosing the same language tells them again
  EXPECT_EQ(heardA, 2);
  EXPECT_EQ(heardB, 2);
  EXPECT_GT(Localization::Version(), before);
  Localization::Unsubscribe(idB);
  Destroy(a);
  // The frame carries out the destruction of a. After it neither count may move: a's owner is gone
  // and b has unsubscribed.
  World::Get().Frame(1.0 / 60);
  Localization::SetLanguage("ENGLISH");
  EXPECT_EQ(heardA, 2);
  EXPECT_EQ(heardB, 2);
}

TEST_F(LocalizationTest, ShippedTableHasEveryTermInAllNineLanguages) {
  ASSERT_TRUE(Localization::Load(Localization::DefaultTablePath()));
  const std::vector<std::string> languages = Localization::Languages();
  EXPECT_EQ(languages, (std::vector<std::string>{"ENGLISH", "VIETNAMESE", "KOREA", "CHINESE", "INDIA", "GERMAN",
                                                 "HINDI", "ITALIAN", "JAPANESE"}));
  std::ifstream in(Localization::DefaultTablePath());
  const Json table = Json::parse(in);
  // Find is asked for one language at a time, because Get would hide a missing text behind the
  // English one or the term.
  for (const auto& [term, texts] : table["terms"].items())
    for (const std::string& l : languages) EXPECT_TRUE(Localization::Find(term, l).has_value()) << term << " in " << l;
  // The notices the game shows by term.
  for (const char* term : {"Dont Enough Heart", "dont have heart", "not enough", "can't buy", "Theme not opened yet",
                           "level", "day", "watch ads", "lucky spin", "daily reward", "congratulations ball",
                           "do you want to buy ball", "is spinning", "free on", "thanks for your support"})
    EXPECT_TRUE(Localization::HasTerm(term)) << term;
  EXPECT_EQ(Localization::Get("not enough"), "not enough");
  // Some of these, such as Korean for KOREA, are more than another case of a table name, so they
  // resolve only if the table carries the alias.
  for (const char* name : {"English", "Vietnamese", "Korean", "Chinese", "Indonesian", "German", "Hindi", "Italian", "Japanese"})
    EXPECT_TRUE(Localization::CanonicalName(name).has_value()) << name;
  Localization::SetLanguage("HINDI");
  // This callback answers 7 to whatever name it is asked for, so the check rests on the Hindi
  // wording around the placeholder.
  EXPECT_EQ(Localization::Get("level caption", [](std::string_view) { return std::optional<std::string>("7"); }), "स्तर 7");
}

}  // namespace
