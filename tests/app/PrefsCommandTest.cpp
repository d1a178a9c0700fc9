/*
 * Runs the prefs command in-process against a store in a temporary folder and checks its exit
 * code, its output and what the store holds afterwards. Tests fill the store through PlayerPrefs,
 * close it, let the command work on the same folder, and reopen it when they need to look at typed
 * values. PlayerPrefs is static state shared by the whole process, so it is closed before and
 * after each test. One test writes rows through SQLite itself to get values the typed setters
 * would not produce.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Options = CommandLineOptions;

class PrefsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "rq-prefscmd-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    PlayerPrefs::Close();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    fs::remove_all(dir);
  }
  // Both streams are emptied first, so the checks after a call see that call's output alone. The
  // result is the command's exit code.
  int Run(Options::PrefsAction action, std::string key = "", std::string value = "") {
    out.str("");
    err.str("");
    Options::Prefs p{action, std::move(key), std::move(value)};
    return PrefsCommand::Run(p, dir, out, err);
  }
  // Fills the store as the game would, with typed values.
  template <class F>
  void WithStore(F f) {
    // A failed ASSERT leaves only this helper: f is not run, but the calling test goes on.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    f();
    PlayerPrefs::Close();
  }
  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(PrefsCommandTest, ListShowsEveryKeyOnOneEscapedLine) {
  WithStore([] {
    PlayerPrefs::SetString("PlayerData", "{\"IndexBall\":100}");
    PlayerPrefs::SetInt("count", -3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetBool("flag", true);
    PlayerPrefs::SetString("multi\tline", "a\nb\\c");
  });
  EXPECT_EQ(Run(Options::PrefsAction::List), 0);
  // Keys come out in byte order, not in the order they were set, so the capital P sorts before the
  // small letters. Tabs separate the columns, which is why a tab inside a key is written as \t.
  EXPECT_EQ(out.str(),
            "PlayerData\tstring\t{\"IndexBall\":100}\n"
            "count\tint\t-3\n"
            "flag\tbool\ttrue\n"
            "multi\\tline\tstring\ta\\nb\\\\c\n"
            "volume\tfloat\t0.25\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommandTest, GetPrintsTheRawValueAndFailsOnAMissingKey) {
  WithStore([] {
    PlayerPrefs::SetString("s", "a \"quoted\"\nvalue");
    PlayerPrefs::SetInt("i", 7);
  });
  EXPECT_EQ(Run(Options::PrefsAction::Get, "s"), 0);
  // Unlike the list, get does not escape: the newline inside the value comes out as it is, and one
  // more ends the output.
  EXPECT_EQ(out.str(), "a \"quoted\"\nvalue\n");
  EXPECT_EQ(Run(Options::PrefsAction::Get, "i"), 0);
  EXPECT_EQ(out.str(), "7\n");
  EXPECT_EQ(Run(Options::PrefsAction::Get, "nope"), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("nope"), std::string::npos);
}

// A key the game keeps as a number or flag stays one, so the game still reads the new value.
TEST_F(PrefsCommandTest, SetKeepsTheTypeOfAnExistingKey) {
  WithStore([] {
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 1.f);
    PlayerPrefs::SetBool("b", false);
    PlayerPrefs::SetString("s", "x");
  });
  struct Case {
    const char* key;
    const char* text;
    int code;
  };
  // The text is parsed by the type the key already has, so "4.5" and "" are refused for an int and
  // "yes" for a bool. A new key becomes a string even when its text is "true".
  const Case cases[] = {{"i", "42", 0},  {"i", "4.5", 1},  {"i", "", 1},      {"f", "2.5", 0},    {"f", "nan", 1},
                        {"b", "true", 0}, {"b", "yes", 1},  {"s", "12", 0},    {"new", "true", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    EXPECT_EQ(Run(Options::PrefsAction::Set, c.key, c.text), c.code) << err.str();
    if (c.code != 0) {
      EXPECT_NE(err.str().find(c.key), std::string::npos);
    }
  }
  // The typed getters show that the types were kept, and that the refused texts left 42 and 2.5 in
  // place.
  WithStore([] {
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_TRUE(PlayerPrefs::GetBool("b"));
    EXPECT_EQ(PlayerPrefs::GetString("s"), "12");
    EXPECT_EQ(PlayerPrefs::GetString("new"), "true");
  });
}

TEST_F(PrefsCommandTest, DeleteRemovesAKeyAndFailsOnAMissingOne) {
  WithStore([] { PlayerPrefs::SetInt("i", 1); });
  EXPECT_EQ(Run(Options::PrefsAction::Delete, "i"), 0);
  // The key is gone after the first delete, so the same command now fails and names it.
  EXPECT_EQ(Run(Options::PrefsAction::Delete, "i"), 1);
  EXPECT_NE(err.str().find("'i'"), std::string::npos);
  WithStore([] { EXPECT_FALSE(PlayerPrefs::HasKey("i")); });
}

TEST_F(PrefsCommandTest, UnusableStoreFails) {
  std::ofstream(dir / "prefs.sqlite") << "not a database at all, only some text in a file";
  LogCapture log;
  EXPECT_EQ(Run(Options::PrefsAction::List), 1);
  EXPECT_NE(err.str().find(dir.string()), std::string::npos);
}

// Values the game cannot read back (written behind its back): reading fails like a missing
// key, and writing does not quietly turn them into texts.
TEST_F(PrefsCommandTest, AnUnreadableValueIsNeitherPrintedNorRetypedSilently) {
  // Opening the store this way first creates the file and the prefs table that the INSERT below
  // needs.
  WithStore([] { PlayerPrefs::SetInt("keep", 1); });
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // One row has text that is no number under type 2, the other has type 9. The loop expects the
    // same refusal for both.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('bad', 2, 'not a number'), ('odd', 9, 1)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  LogCapture quiet;
  for (const char* key : {"bad", "odd"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Run(Options::PrefsAction::Get, key), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
    EXPECT_EQ(Run(Options::PrefsAction::Set, key, "7"), 1);
    EXPECT_NE(err.str().find("'prefs delete' it first"), std::string::npos) << err.str();
    // Deleting is the way out; then the key takes a new value like any new key.
    EXPECT_EQ(Run(Options::PrefsAction::Delete, key), 0);
    EXPECT_EQ(Run(Options::PrefsAction::Set, key, "7"), 0);
    EXPECT_EQ(Run(Options::PrefsAction::Get, key), 0);
    EXPECT_EQ(out.str(), "7\n");
  }
  // The readable key beside them has kept its value through the refusals and deletes.
  EXPECT_EQ(Run(Options::PrefsAction::Get, "keep"), 0);
  EXPECT_EQ(out.str(), "1\n");
}

TEST(PrefsCommandEscapeTest, ControlBytesAreVisible) {
  // The length of 6 is given because the text holds a zero byte, where a plain C string would end.
  EXPECT_EQ(PrefsCommand::Escape(std::string("a\0b\x1f\x7f\r", 6)), "a\\x00b\\x1f\\x7f\\r");
  // Bytes of UTF-8 letters lie above 0x7f and must pass unchanged, also where char is signed and
  // they look negative.
  EXPECT_EQ(PrefsCommand::Escape("plain Việt"), "plain Việt");
}

}  // namespace
