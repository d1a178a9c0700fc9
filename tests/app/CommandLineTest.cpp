/*
 * Feeds argument lists to the command line parser and checks either the options that come out or
 * the wording of the error. Two tables do most of the work: one pairs arguments with a function
 * that inspects the options, the other with pieces of text the error must contain. Both loops put
 * the arguments into the failure trace, since a table row has no name of its own. The usage text
 * and the argc/argv form are checked separately.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Options = CommandLineOptions;

TEST(CommandLineTest, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
  };
  // The first row has no arguments and pins the defaults: switches are off and optional values are
  // empty, so "not given" differs from a given 0.
  const std::vector<Case> cases = {
      {{},
       [](const Options& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_FALSE(o.help);
         EXPECT_FALSE(o.seconds);
         EXPECT_FALSE(o.dataDir);
         EXPECT_FALSE(o.level);
         EXPECT_FALSE(o.clock);
         EXPECT_FALSE(o.prefs);
         EXPECT_FALSE(o.testLevel);
         EXPECT_FALSE(o.deleteData || o.testAds || o.noLog || o.testMode || o.trace);
       }},
      {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--headless", "--seconds", "31.5"},
       [](const Options& o) {
         EXPECT_TRUE(o.headless);
         // Comparing an optional with a plain value also checks that it is set, as an empty
         // optional equals no value.
         EXPECT_EQ(o.seconds, 31.5);
       }},
      {{"--seconds=0"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.0); }},
      {{"--seconds", "2", "--seconds", "3"}, [](const Options& o) { EXPECT_EQ(o.seconds, 3.0) << "the last one counts"; }},
      {{"--data-dir", "/tmp/a b"}, [](const Options& o) { EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/a b")); }},
      {{"--level", "0"}, [](const Options& o) { EXPECT_EQ(o.level, 0); }},
      {{"--level=179"}, [](const Options& o) { EXPECT_EQ(o.level, 179); }},
      {{"--replay", "r.json", "--record", "out.json", "--screenshot", "shot.png"},
       [](const Options& o) {
         EXPECT_EQ(o.replay, std::filesystem::path("r.json"));
         EXPECT_EQ(o.record, std::filesystem::path("out.json"));
         EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
       }},
      {{"--clock", "2026-12-23T10:00:00"},
       [](const Options& o) {
         // Checked before the arrow is used, because reading through an empty optional is
         // undefined. A failed ASSERT leaves only this function, not the whole test.
         ASSERT_TRUE(o.clock);
         EXPECT_EQ(o.clock->year, 2026);
         EXPECT_EQ(o.clock->month, 12);
         EXPECT_EQ(o.clock->day, 23);
         EXPECT_EQ(o.clock->hour, 10);
         EXPECT_EQ(o.clock->minute, 0);
         EXPECT_EQ(o.clock->second, 0);
       }},
      {{"--clock=2028-02-29T23:59:59"}, [](const Options& o) { EXPECT_EQ(o.clock->ToIso(), "2028-02-29T23:59:59"); }},
      {{"--scene", "Home", "--trace"},
       [](const Options& o) {
         EXPECT_EQ(o.scene, "Home");
         EXPECT_TRUE(o.trace);
       }},
      {{"--test-level", "12", "--delete-data", "--test-ads", "--no-log", "--test-mode"},
       [](const Options& o) {
         EXPECT_EQ(o.testLevel, 12);
         EXPECT_TRUE(o.deleteData);
         EXPECT_TRUE(o.testAds);
         EXPECT_TRUE(o.noLog);
         EXPECT_TRUE(o.testMode);
       }},
      {{"prefs", "list"},
       [](const Options& o) {
         ASSERT_TRUE(o.prefs);
         EXPECT_EQ(o.prefs->action, Options::PrefsAction::List);
       }},
      {{"--data-dir", "d", "prefs", "get", "PlayerData"},
       [](const Options& o) {
         // Options placed before the subcommand still count.
         EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
         ASSERT_TRUE(o.prefs);
         EXPECT_EQ(o.prefs->action, Options::PrefsAction::Get);
         EXPECT_EQ(o.prefs->key, "PlayerData");
       }},
      // After `prefs` every word is the subcommand's, even one that looks like an option.
      {{"prefs", "set", "--key", "--headless value"},
       [](const Options& o) {
         ASSERT_TRUE(o.prefs);
         EXPECT_EQ(o.prefs->action, Options::PrefsAction::Set);
         EXPECT_EQ(o.prefs->key, "--key");
         EXPECT_EQ(o.prefs->value, "--headless value");
         // The word "--headless value" is a single argument with a space in it. It must end up as
         // the stored text and not switch the option on.
         EXPECT_FALSE(o.headless);
       }},
      {{"prefs", "set", "k", ""}, [](const Options& o) { EXPECT_EQ(o.prefs->value, ""); }},
      {{"prefs", "delete", "k"}, [](const Options& o) { EXPECT_EQ(o.prefs->action, Options::PrefsAction::Delete); }},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    CommandLine::Result r = CommandLine::Parse(c.args);
    // Stops at the first row that does not parse, as its options would have no meaning for the
    // check.
    ASSERT_TRUE(r.Ok()) << r.error;
    c.check(r.options);
  }
}

// Each mistake gives one line that names the option and the offending value.
TEST(CommandLineTest, BadCommandLines) {
  // The pieces are looked for separately and in no set order, so the sentence around them can
  // change. Values stand in quotes to show that they are repeated exactly as typed.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> mentions;
  };
  // A word starting with two dashes is not taken as a value, so "--seconds --headless" lacks one,
  // while "-1" is taken and then refused as negative. "-h" counts as a stray argument, not as an
  // unknown option. 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. 29
  // February is refused for 2027, though the good table accepts it for the leap year 2028. "+026"
  // has the length of a year but a sign in place of a digit.
  const std::vector<Case> cases = {
      {{"--no-such-option"}, {"unknown option", "--no-such-option"}},
      {{"--no-such=3"}, {"unknown option", "--no-such"}},
      {{"-h"}, {"unexpected argument", "-h"}},
      {{"play"}, {"unexpected argument", "play"}},
      {{"--seconds"}, {"--seconds", "needs a value"}},
      {{"--seconds", "--headless"}, {"--seconds", "needs a value"}},
      {{"--seconds", "abc"}, {"--seconds", "'abc'", "not a number"}},
      {{"--seconds", "5s"}, {"--seconds", "'5s'"}},
      {{"--seconds", ""}, {"--seconds", "''"}},
      {{"--seconds", "-1"}, {"--seconds", "'-1'", "negative"}},
      {{"--seconds", "nan"}, {"--seconds", "'nan'"}},
      {{"--seconds", "inf"}, {"--seconds", "'inf'"}},
      {{"--level", "-2"}, {"--level", "'-2'"}},
      {{"--level", "1.5"}, {"--level", "'1.5'"}},
      {{"--level", "99999999999"}, {"--level", "'99999999999'"}},
      {{"--test-level", "x"}, {"--test-level", "'x'"}},
      {{"--clock", "2026-12-23"}, {"--clock", "'2026-12-23'"}},
      {{"--clock", "2026-02-30T10:00:00"}, {"--clock", "'2026-02-30T10:00:00'"}},
      {{"--clock", "2027-02-29T10:00:00"}, {"--clock", "'2027-02-29T10:00:00'"}},
      {{"--clock", "2026-12-23T24:00:00"}, {"--clock", "'2026-12-23T24:00:00'"}},
      {{"--clock", "2026-12-23T10:60:00"}, {"--clock", "'2026-12-23T10:60:00'"}},
      {{"--clock", "2026-12-23 10:00:00"}, {"--clock", "'2026-12-23 10:00:00'"}},
      {{"--clock", "0000-01-01T00:00:00"}, {"--clock", "'0000-01-01T00:00:00'"}},
      {{"--clock", "+026-12-23T10:00:00"}, {"--clock", "'+026-12-23T10:00:00'"}},
      {{"--data-dir"}, {"--data-dir", "needs a value"}},
      {{"--data-dir="}, {"--data-dir", "empty"}},
      {{"--scene="}, {"--scene", "empty"}},
      {{"--headless=yes"}, {"--headless", "takes no value", "'yes'"}},
      {{"prefs"}, {"prefs", "needs an action"}},
      {{"prefs", "show"}, {"prefs", "'show'"}},
      {{"prefs", "get"}, {"prefs get", "missing KEY"}},
      {{"prefs", "get", ""}, {"prefs get", "KEY is empty"}},
      {{"prefs", "set", "k"}, {"prefs set", "missing TEXT"}},
      {{"prefs", "list", "extra"}, {"prefs list", "'extra'"}},
      {{"prefs", "delete", "a", "b"}, {"prefs delete", "'b'"}},
  };
  for (const Case& c : cases) {
    std::string line;
    // Brackets make empty arguments and inner spaces visible in the trace.
    for (const auto& a : c.args) line += "[" + a + "] ";
    SCOPED_TRACE(line);
    CommandLine::Result r = CommandLine::Parse(c.args);
    ASSERT_FALSE(r.Ok());
    // The message must fit on one line, whatever the argument was.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    for (const auto& m : c.mentions) EXPECT_NE(r.error.find(m), std::string::npos) << "'" << m << "' not in: " << r.error;
  }
}

TEST(CommandLineTest, UsageListsEveryOptionAndTheSubcommand) {
  const std::string usage = CommandLine::Usage();
  // Each entry includes its placeholder where one is listed, such as "--seconds S", so the text
  // must also show which options take a value. A new option has to be added here by hand to be
  // covered.
  for (const char* option : {"--help", "--headless", "--seconds S", "--data-dir DIR", "--level G", "--replay FILE",
                             "--record FILE", "--screenshot FILE.png", "--clock", "--scene NAME", "--trace",
                             "--test-level N", "--delete-data", "--test-ads", "--no-log", "--test-mode", "prefs list",
                             "prefs get KEY", "prefs set KEY TEXT", "prefs delete KEY"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, ArgvFormSkipsTheProgramName) {
  // Writable arrays, because argv is an array of char* and string literals cannot convert to that.
  char prog[] = "rollquest";
  char a1[] = "--headless";
  char a2[] = "--seconds";
  char a3[] = "2";
  char* argv[] = {prog, a1, a2, a3, nullptr};
  // The count is 4 and leaves out the closing null pointer. Were the program name not skipped, it
  // would be refused as an unexpected argument, just as "play" is.
  CommandLine::Result r = CommandLine::Parse(4, argv);
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seconds, 2.0);
}

}  // namespace
