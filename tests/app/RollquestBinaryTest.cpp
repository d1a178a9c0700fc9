// The game binary checked from outside, the way scripts and tools call it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/app/RunProcess.h"

namespace {

namespace fs = std::filesystem;

// SDL's dummy audio and video drivers and its software renderer let even a windowed run work on a
// machine with no display or sound card. Run passes these pairs unless a test hands it its own
// list.
const std::vector<std::pair<std::string, std::string>> kEnv = {
    {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}};

// Each test gets its own temporary folder and starts the game as a separate process, so anything
// that carries over from one Run to the next within a test has to come from files in that folder.
class RollquestBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "rq-binary-XXXXXX").string();
    // mkdtemp makes the folder and writes its real name over the X characters in tmpl itself, so
    // tmpl must be a writable string and is read only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  ProcessResult Run(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = kEnv) {
    return RunProcess(RQ_BINARY, args, env);
  }
  // Puts --data-dir before the word prefs and the subcommand after it: {"get", "k"} becomes
  // --data-dir <dir>/data prefs get k. Every prefs call in a test therefore opens the same store.
  std::vector<std::string> Prefs(std::vector<std::string> words) {
    std::vector<std::string> args = {"--data-dir", (dir / "data").string(), "prefs"};
    args.insert(args.end(), words.begin(), words.end());
    return args;
  }
  fs::path dir;
};

// Gives the text after the last newline that has something behind it, so log lines printed before
// the JSON summary do no harm: "a\n{}\n\n" gives "{}". Text without a newline comes back whole,
// and empty text stays empty.
std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  size_t nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST_F(RollquestBinaryTest, HelpListsTheOptionsAndExitsZero) {
  ProcessResult r = Run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("Usage: rollquest"), std::string::npos);
  EXPECT_NE(r.out.find("--headless"), std::string::npos);
  EXPECT_NE(r.out.find("prefs list"), std::string::npos);
}

TEST_F(RollquestBinaryTest, BadCommandLineGivesOneReasonThenUsageAndExitsTwo) {
  // Each case pairs the arguments with the text the reason must mention: the option's name when it
  // is unknown or lacks its value, and the bad value in quotes when the value is at fault.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--headless", "--seconds", "soon"}, "'soon'"},
      {{"--seconds", "-3"}, "'-3'"},
      {{"--clock", "2026-13-01T00:00:00"}, "'2026-13-01T00:00:00'"},
      {{"--seconds"}, "--seconds"},
  };
  for (const auto& [args, mention] : cases) {
    SCOPED_TRACE(mention);
    ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(first.find(mention), std::string::npos) << first;
    // If the reason ends with the newline at position n, the blank line is the newline at n + 1
    // and the usage starts at n + 2.
    EXPECT_EQ(r.err.find("Usage:"), r.err.find('\n') + 2) << "the usage follows the reason after one blank line";
  }
}

TEST_F(RollquestBinaryTest, ALevelTheGameDoesNotHaveExitsTwoWithOneClearLine) {
  // The last factory level and one past every theme; the message lists what is built.
  for (const char* level : {"179", "400"}) {
    SCOPED_TRACE(level);
    ProcessResult r = Run({"--headless", "--level", level, "--seconds", "1", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(std::string("--level ") + level + ": there is no such level; the levels built are 0 to "),
              std::string::npos)
        << r.err;
  }
  // Level 4 with otherwise the same arguments must run, which shows that the refusals above come
  // from the level number and not from the rest of the command line.
  ProcessResult r = Run({"--headless", "--level", "4", "--seconds", "1", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(RollquestBinaryTest, TheDefaultRunIsQuietAndTheDataFolderKeepsTheLog) {
  ProcessResult r = Run({"--headless", "--level", "0", "--seconds", "1", "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Info lines must stay off stderr by default. The log file is looked for before the verbose run,
  // so it can only come from the quiet one.
  EXPECT_EQ(r.err.find("[info]"), std::string::npos) << r.err;
  ASSERT_TRUE(fs::exists(dir / "data" / "rollquest.log"));
  r = Run({"--headless", "--level", "0", "--seconds", "1", "--verbose", "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("[info] CURRNT: 0"), std::string::npos) << r.err;
}

// Headless must not need a display: a video driver that does not exist would fail any window.
TEST_F(RollquestBinaryTest, HeadlessRunEndsWithAJsonSummaryLine) {
  // RunProcess sets the variables in list order and overwrites, so the pairs added at the end win
  // over the dummy drivers from kEnv.
  auto env = kEnv;
  env.push_back({"SDL_VIDEODRIVER", "no-such-driver"});
  env.push_back({"SDL_AUDIODRIVER", "no-such-driver"});
  ProcessResult r = Run({"--headless", "--seconds", "2", "--data-dir", (dir / "data").string()}, env);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only the last line has to be JSON; parse throws on anything else, which also fails the test.
  const nlohmann::json j = nlohmann::json::parse(LastLine(r.out));
  EXPECT_TRUE(j["scene"].is_string());
  EXPECT_TRUE(j.contains("result"));
  EXPECT_TRUE(j.contains("level"));
  // Simulated time must match the request exactly, whereas wall time depends on the machine and is
  // only checked for not being negative.
  EXPECT_DOUBLE_EQ(j["sim_s"].get<double>(), 2.0);
  EXPECT_GE(j["wall_s"].get<double>(), 0.0);
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite")) << "the data folder is made and used";
}

TEST_F(RollquestBinaryTest, HeadlessWithoutSecondsStillEnds) {
  ProcessResult r = Run({"--headless", "--no-log", "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With no --seconds the headless run stops after 5 simulated seconds, so a script that forgets
  // the option does not hang.
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(LastLine(r.out))["sim_s"].get<double>(), 5.0);
}

// The content folder is found when the game starts: a folder named in RQ_CONTENT_DIR is used as
// it is, and one without content stops the game with a line that says what is missing.
TEST_F(RollquestBinaryTest, TheContentFolderNamedInTheEnvironmentIsUsedOrRefused) {
  auto env = kEnv;
  env.emplace_back("RQ_CONTENT_DIR", (fs::path(RQ_SOURCE_DIR) / "content").string());
  ProcessResult found = RunProcess(RQ_BINARY, {"--headless", "--seconds", "0.5", "--no-log", "--data-dir",
                                               (dir / "data").string()}, env);
  EXPECT_EQ(found.exitCode, 0) << found.err;

  fs::create_directories(dir / "empty");
  // The last pair is still RQ_CONTENT_DIR, so changing its value points the second run at a folder
  // that exists but holds nothing.
  env.back().second = (dir / "empty").string();
  ProcessResult refused = RunProcess(RQ_BINARY, {"--headless", "--seconds", "0.5", "--no-log", "--data-dir",
                                                 (dir / "data").string()}, env);
  // A start that fails for lack of content exits with 1, unlike the 2 that a bad command line
  // gives.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("RQ_CONTENT_DIR=" + (dir / "empty").string()), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "") << "no summary for a game that never started";
}

TEST_F(RollquestBinaryTest, WindowedRunWithSecondsClosesByItself) {
  ProcessResult r = Run({"--seconds", "0.3", "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(r.timedOut);
  // A lower bound, since a windowed run may go a little past the requested time before it closes.
  EXPECT_GE(nlohmann::json::parse(LastLine(r.out))["sim_s"].get<double>(), 0.3);
}

TEST_F(RollquestBinaryTest, PrefsSetGetDeleteInADataFolder) {
  // The quotes and spaces must survive both the argument list and the store. No shell is involved,
  // so nothing here needs escaping.
  const std::string value = "a \"quoted\" value";
  ProcessResult r = Run(Prefs({"set", "contract_key", value}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = Run(Prefs({"get", "contract_key"}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, value + "\n");

  r = Run(Prefs({"list"}));
  EXPECT_EQ(r.exitCode, 0);
  // The whole output is compared, so the store must hold just this one key. A line is the key, its
  // type and its value, separated by tabs.
  EXPECT_EQ(r.out, "contract_key\tstring\t" + value + "\n");

  r = Run(Prefs({"get", "no_such_key"}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no_such_key"), std::string::npos);

  EXPECT_EQ(Run(Prefs({"delete", "contract_key"})).exitCode, 0);
  EXPECT_EQ(Run(Prefs({"get", "contract_key"})).exitCode, 1);
  // Deleting a key that is already gone is reported with exit code 1, the same as reading a
  // missing one, so scripts can tell whether anything was removed.
  EXPECT_EQ(Run(Prefs({"delete", "contract_key"})).exitCode, 1);
}

TEST_F(RollquestBinaryTest, DeleteDataErasesTheStoreAtStart) {
  ASSERT_EQ(Run(Prefs({"set", "k", "v"})).exitCode, 0);
  // Zero seconds is a valid length: the game starts, erases the data and ends. The key was written
  // by an earlier process, so the final get proves that the stored data itself is gone.
  ProcessResult r = Run({"--headless", "--seconds", "0", "--delete-data", "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Run(Prefs({"get", "k"})).exitCode, 1);
}

}  // namespace
