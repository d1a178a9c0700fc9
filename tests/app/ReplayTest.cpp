/*
 * Covers replays from the text format up to whole games played from them. The first tests parse
 * and write replays in-process; the others start the game binary headless with a replay file and
 * read its standard output, where a trace gives one JSON object per line and the last line is the
 * summary. The final, parameterized test plays a level once through the home page and once
 * straight in, and compares the steps on which things happen. Each run keeps its files and data
 * under the test's own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "tests/app/RunProcess.h"

namespace {
namespace fs = std::filesystem;

TEST(ReplayTest, ParsesEventsInStepOrderAndWritesThemBack) {
  Replay r;
  std::string error;
  // The steps are written as 40, 5, 40, 90 and must come out as 5, 40, 40, 90. The extra "comment"
  // key is accepted, while other unknown keys are errors.
  ASSERT_TRUE(Replay::ParseText(R"({"level": 3, "events": [
      {"step": 40, "release": "right"}, {"step": 5, "press": "right"},
      {"step": 40, "press": "jump"}, {"step": 90, "click": "Canvas/Pause/btn_Close", "comment": "resume"}]})",
                                "r.json", r, error))
      << error;
  ASSERT_TRUE(r.level.has_value());
  EXPECT_EQ(*r.level, 3);
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].step, 5u);
  // Same step keeps the written order: the release comes before the jump press.
  EXPECT_EQ(r.events[1].kind, ReplayEvent::Kind::Release);
  // This is the second event of step 40. A sort that is not stable could swap it with the release
  // before it.
  EXPECT_EQ(r.events[2].target, "jump");
  EXPECT_EQ(r.events[3].kind, ReplayEvent::Kind::Click);

  // Writing and parsing again must give equal events, which also shows that ToText writes what the
  // parser accepts.
  Replay back;
  ASSERT_TRUE(Replay::ParseText(r.ToText(), "again.json", back, error)) << error;
  EXPECT_EQ(back.level, r.level);
  ASSERT_EQ(back.events.size(), r.events.size());
  for (size_t i = 0; i < back.events.size(); ++i) {
    EXPECT_EQ(back.events[i].step, r.events[i].step);
    EXPECT_EQ(back.events[i].kind, r.events[i].kind);
    EXPECT_EQ(back.events[i].target, r.events[i].target);
  }
}

TEST(ReplayTest, TheRunSeedIsWrittenAndReadBack) {
  // 0 must count as a seed and not as "none", and 4294967295 is the largest 32-bit value, which a
  // signed int could not hold.
  for (const uint32_t seed : {0u, 1u, 2746319u, 4294967295u}) {
    SCOPED_TRACE(seed);
    Replay r;
    r.level = 2;
    r.seed = seed;
    Replay back;
    std::string error;
    ASSERT_TRUE(Replay::ParseText(r.ToText(), "seed.json", back, error)) << error;
    ASSERT_TRUE(back.seed.has_value());
    EXPECT_EQ(*back.seed, seed);
  }
  // Replays recorded before seeds were kept read as seed-less (the components' own seeds).
  Replay old;
  std::string error;
  ASSERT_TRUE(Replay::ParseText(R"({"level": 0, "events": []})", "old.json", old, error)) << error;
  EXPECT_FALSE(old.seed.has_value());
  // Writing no seed key at all keeps such a replay seed-less when it is read again.
  EXPECT_EQ(old.ToText().find("seed"), std::string::npos);
}

TEST(ReplayTest, BadFilesSayWhereAndWhat) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"([1, 2])", "r.json: /: expected an object"},
      {R"({"level": -1, "events": []})", "r.json: /level: expected a global level index"},
      {R"({"events": {}})", "r.json: /events: expected an array"},
      {R"({"events": [{"press": "right"}]})", "r.json: /events/0: missing \"step\""},
      {R"({"events": [{"step": 1}]})", "r.json: /events/0: missing \"press\""},
      {R"({"events": [{"step": 1, "press": "up"}]})", "r.json: /events/0/press: unknown control \"up\""},
      {R"({"events": [{"step": -4, "press": "left"}]})", "r.json: /events/0/step: expected a fixed-step number"},
      {R"({"events": [{"step": 1, "press": "left", "release": "left"}]})", "r.json: /events/0: one of"},
      {R"({"events": [], "speed": 2})", "r.json: /speed: unknown key"},
      {R"({"seed": -1, "events": []})", "r.json: /seed: expected a whole number from 0 to 4294967295"},
      {R"({"seed": 4294967296, "events": []})", "r.json: /seed: expected a whole number"},
      {R"({"seed": 1.5, "events": []})", "r.json: /seed: expected a whole number"},
      {R"({"seed": "7", "events": []})", "r.json: /seed: expected a whole number"},
      {R"({"events": [)", "r.json: line 1"},
  };
  // The expected text only has to occur in the message, so some rows give just its beginning. The
  // file name in it is the one passed to ParseText, as nothing is read from disk here.
  for (const auto& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(Replay::ParseText(c.text, "r.json", r, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n got: " << error;
  }
}

// With these drivers the game needs neither a display nor a sound device.
const std::vector<std::pair<std::string, std::string>> kEnv = {
    {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}};

class ReplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "rq-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // game is started on it.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // Parses the last line that is not empty. For the output "{a}\n{b}\n" the newline at the end is
  // dropped and the part after the remaining one, {b}, is read. Without a trace the summary may be
  // the sole line, and then the whole text is parsed. Text that is not JSON throws, which fails
  // the test.
  static nlohmann::json Summary(const std::string& out) {
    std::string t = out;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const size_t nl = t.rfind('\n');
    return nlohmann::json::parse(nl == std::string::npos ? t : t.substr(nl + 1));
  }
  fs::path dir;
};

TEST_F(ReplayRunTest, HoldingRightWinsTheFirstLevelAndTheTraceShowsTheGate) {
  // The key is pressed and never released, so it is held until the run ends. No --seconds is
  // given: the win itself has to end the run.
  const fs::path replay = Write("right.json", R"({"level": 0, "events": [{"step": 5, "press": "right"}]})");
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--replay", replay.string(), "--trace", "--data-dir",
                                           (dir / "data").string()},
                               kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = Summary(r.out);
  EXPECT_EQ(s["result"], "win");
  EXPECT_EQ(s["level"], 0);
  EXPECT_EQ(s["lives"], 3);
  EXPECT_LT(s["sim_s"].get<double>(), 60.0) << "the run ends with the level";
  EXPECT_NE(r.out.find(R"("event":"press","control":"right")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("event":"gate")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("event":"probe")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("status":"Active")"), std::string::npos);
}

TEST_F(ReplayRunTest, StandingStillRunsOutTheClockWithNoResult) {
  const fs::path replay = Write("idle.json", R"({"level": 0, "events": []})");
  ProcessResult r = RunProcess(
      RQ_BINARY, {"--headless", "--replay", replay.string(), "--seconds", "6", "--data-dir", (dir / "data").string()},
      kEnv);
  // Running out of time is not a failure, so the exit code is still 0 and only the summary tells
  // that nothing was won.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = Summary(r.out);
  EXPECT_EQ(s["result"], "none");
  EXPECT_EQ(s["scene"], "InGame");
  EXPECT_DOUBLE_EQ(s["sim_s"].get<double>(), 6.0);
}

TEST_F(ReplayRunTest, ABrokenReplayStopsTheRunWithItsReason) {
  const fs::path replay = Write("broken.json", R"({"events": [{"step": 1, "press": "sideways"}]})");
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--replay", replay.string(), "--data-dir", (dir / "data").string()}, kEnv);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("unknown control \"sideways\""), std::string::npos) << r.err;
}

TEST_F(ReplayRunTest, RecordingWritesTheTimelineOfTheControls) {
  // A replay fed in while recording: the recording must hold the same presses.
  const fs::path replay = Write("in.json", R"({"level": 0, "events": [{"step": 150, "press": "right"}, {"step": 260, "release": "right"}]})");
  const fs::path recorded = dir / "out.json";
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--replay", replay.string(), "--record", recorded.string(), "--seconds",
                                           "7", "--data-dir", (dir / "data").string()},
                               kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Replay back;
  std::string error;
  ASSERT_TRUE(Replay::Load(recorded, back, error)) << error;
  ASSERT_EQ(back.events.size(), 2u);
  EXPECT_EQ(back.events[0].kind, ReplayEvent::Kind::Press);
  EXPECT_EQ(back.events[0].target, "right");
  EXPECT_EQ(back.events[1].kind, ReplayEvent::Kind::Release);
  // Only the distance between the two events is compared, 260 - 150 = 110, so the test does not
  // depend on the step the recording counts from.
  EXPECT_EQ(back.events[1].step - back.events[0].step, 110u);
}

TEST_F(ReplayRunTest, ARecordingKeepsTheSeedOfTheReplayItPlays) {
  // The recording of a replayed run carries the same seed, so replaying the recording draws
  // the same loading steps and ambience.
  const fs::path replay = Write("seeded.json", R"({"seed": 91357, "events": [{"step": 20, "press": "left"}]})");
  // Half a second is enough here because the test looks at the seed alone, not at the recorded
  // events.
  const fs::path recorded = dir / "again.json";
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--replay", replay.string(), "--record", recorded.string(),
                                           "--seconds", "0.5", "--data-dir", (dir / "data").string()},
                               kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Replay back;
  std::string error;
  ASSERT_TRUE(Replay::Load(recorded, back, error)) << error;
  ASSERT_TRUE(back.seed.has_value());
  EXPECT_EQ(*back.seed, 91357u);
}

TEST_F(ReplayRunTest, DemoSceneRendersItsScreenshot) {
  const fs::path png = dir / "demo.png";
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--scene", "demo", "--seconds", "1", "--screenshot", png.string(),
                                           "--data-dir", (dir / "data").string()},
                               kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Summary(r.out)["scene"], "demo");
  ASSERT_TRUE(fs::exists(png));
  // A rough sign that something was drawn, since a picture of one colour compresses to very
  // little. The pixels themselves are not compared.
  EXPECT_GT(fs::file_size(png), 10000u);
}
}  // namespace

namespace {
TEST_F(ReplayRunTest, AScriptedSessionBootsStartsFromHomeWinsAndReturnsHome) {
  // No level in the file: the game boots normally and the script clicks the start button.
  const fs::path replay = Write("session.json", R"({"events": [
      {"step": 600, "click": "Home/Canvas/Pages/Home/Actions/HomeActions/btn_StartGame"},
      {"step": 900, "press": "right"}]})");
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--replay", replay.string(), "--seconds", "45", "--trace",
                                           "--data-dir", (dir / "data").string()},
                               kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(R"("event":"analytics","text":"LEVEL_PLAY_0")"), std::string::npos);
  // The trace tells whether a click found its target. Without this check, a renamed button would
  // show up only as a level that never started.
  EXPECT_NE(r.out.find(R"("clicked":true)"), std::string::npos);
  const nlohmann::json s = Summary(r.out);
  EXPECT_EQ(s["result"], "win");
  EXPECT_EQ(s["scene"], "Home") << "after the win the game goes back to the home scene";
}

// A player's first session: the home screen, the level map, level 1 picked there and won,
// the win screen, and on to level 2. The trace names each scene and page as it opens.
TEST_F(ReplayRunTest, AScriptedSessionGoesThroughTheLevelMapAndTheWinScreenToTheNextLevel) {
  ProcessResult r = RunProcess(RQ_BINARY, {"--headless", "--replay", (fs::path(RQ_SOURCE_DIR) / "tests/app/flows/first_session.json").string(),
                                           "--seconds", "40", "--trace", "--data-dir", (dir / "data").string()},
                               kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // What the player sees, in order, and the events that mark each step.
  const char* expected[] = {
      R"("event":"scene","text":"Loading")",
      R"("event":"scene","text":"Home")",
      R"("event":"page","text":"Home")",
      R"("event":"page","text":"LevelPage")",
      R"("path":"Home/Canvas/Pages/LevelPage/Panel/List/Content/Cell/Level0","clicked":true)",
      R"("event":"scene","text":"InGame")",
      R"("event":"gate","text":"finish")",
      R"("event":"scene","text":"Home")",
      R"("event":"page","text":"HomeWin")",
      R"("event":"analytics","text":"LEVEL_WIN_000")",
      R"("event":"analytics","text":"LEVEL_PLAY_1")",
      R"("path":"Home/Canvas/Pages/Home/Actions/WinActions/btn_NextLevel","clicked":true)",
      R"("event":"scene","text":"InGame")",
  };
  // The search for each step starts where the one before was found, which is what checks the
  // order. It starts at that match and not behind it, so two equal entries in a row would both
  // match the same line. The repeated "Home" and "InGame" scenes work because other entries stand
  // between them.
  size_t at = 0;
  for (const char* step : expected) {
    const size_t found = r.out.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << r.out.substr(at, 2000);
    at = found;
  }
  EXPECT_EQ(r.out.find(R"("clicked":false)"), std::string::npos) << "every click found its button";
  // Nothing on the way is wrong: the winning ball shrinking into the gate once logged a
  // collider error of the zero-sized circle.
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  const nlohmann::json s = Summary(r.out);
  // The run ends inside a level, so the click on the next-level button really led into the game.
  EXPECT_EQ(s["scene"], "InGame");
}

// What a player does, from the home page's start button, plays exactly as the level's replay
// started straight in: the level waits behind the iris in both, and a key held while it
// loads takes hold on its first step. The replay's steps are moved onto the step the iris
// opens (replays count from the run's start; straight in, the map is built at step 100).
// Levels whose timing shows any drift: real-time guns, water that bobs, a boss, and a forest
// level (the tester's start button plays the level's own theme).
class FromHomeTest : public ReplayRunTest, public testing::WithParamInterface<const char*> {
 protected:
  struct Run {
    nlohmann::json summary;
    std::vector<std::pair<int64_t, std::string>> events;  // step, kind, from the level's start
  };
  // Plays one replay and gathers the level's events from its trace. levelStart sets how steps are
  // counted: 0 gathers from the first line with steps as they are; a positive value waits for the
  // InGame scene and subtracts itself from each step; a negative value also waits for the scene,
  // leaves steps as they are and gathers the "mask" events too, which tell when the iris moves.
  Run Play(const fs::path& replay, const std::vector<std::string>& extra, int64_t levelStart) {
    // --delete-data is passed each time because the probe and the run from home share one data
    // folder.
    std::vector<std::string> args = {"--headless", "--replay", replay.string(), "--trace", "--delete-data",
                                     "--data-dir", (dir / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessResult r = RunProcess(RQ_BINARY, args, kEnv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Run run;
    std::istringstream lines(r.out);
    std::string line;
    bool inLevel = levelStart == 0;
    while (std::getline(lines, line)) {
      // With exceptions off, a line that is not JSON gives a discarded value, which is no object
      // and is skipped below.
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_object()) continue;
      if (j.contains("result")) run.summary = j;
      const std::string kind = j.value("event", "");
      if (kind == "mask" && levelStart < 0) run.events.emplace_back(j["step"].get<int64_t>(), kind);
      // Once set, this stays set, so later events count even if the scene changes again.
      if (kind == "scene" && j.value("text", "") == "InGame") inLevel = true;
      if (inLevel && (kind == "coin" || kind == "hit" || kind == "checkpoint" || kind == "heart" || kind == "boss"))
        run.events.emplace_back(j["step"].get<int64_t>() - std::max<int64_t>(levelStart, 0), kind);
    }
    return run;
  }
};

TEST_P(FromHomeTest, ALevelStartedFromTheHomePagePlaysStepForStepAsItsReplay) {
  const fs::path file = fs::path(RQ_SOURCE_DIR) / "content/replays" / (std::string(GetParam()) + ".json");
  const nlohmann::json replay = nlohmann::json::parse(std::ifstream(file));
  // The level number comes from the replay and not from its file name, and goes to --test-level so
  // that the start button opens that same level.
  const int level = replay["level"].get<int>();
  constexpr int64_t kClick = 600, kStraightMapStep = 100;
  const nlohmann::json click = {{"step", kClick}, {"click", "Home/Canvas/Pages/Home/Actions/HomeActions/btn_StartGame"}};

  // Where the iris opens on the level when it is started from home.
  nlohmann::json probe = {{"seed", replay.value("seed", 0)}, {"events", nlohmann::json::array({click})}};
  std::ofstream(dir / "probe.json") << probe.dump();
  // A first run with the click alone, on the replay's seed, finds the step the iris opens on. The
  // steps of the second run cannot be worked out without it.
  const Run opening = Play(dir / "probe.json", {"--test-level", std::to_string(level), "--seconds", "16"}, -1);
  // Has to stop the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(opening.events.empty()) << "the iris never opened on the level";
  const int64_t opens = opening.events.back().first;

  nlohmann::json moved = {{"seed", replay.value("seed", 0)}, {"events", nlohmann::json::array({click})}};
  // The event is copied, so changing its step leaves the loaded replay as it was.
  for (nlohmann::json e : replay["events"]) {
    const int64_t step = e["step"].get<int64_t>();
    // If the iris opens at step 900, an event of step 150 moves to 900 + 150 - 100 = 950. Events
    // up to step 100 all go to 601, just after the click, so a key pressed before the map was
    // built is already held when the level opens. Sharing one step does them no harm, since events
    // of the same step keep their written order.
    e["step"] = step <= kStraightMapStep ? kClick + 1 : opens + step - kStraightMapStep;
    moved["events"].push_back(e);
  }
  std::ofstream(dir / "home.json") << moved.dump();
  // Passing opens - 100 turns the steps back into the replay's own count. With the iris at 900,
  // something that happens at step 950 is noted as 950 - 800 = 150, as in the straight run.
  const Run home = Play(dir / "home.json", {"--test-level", std::to_string(level), "--seconds", "200"},
                        opens - kStraightMapStep);
  dir = dir / "straight";
  fs::create_directories(dir);
  const Run straight = Play(file, {}, 0);

  EXPECT_EQ(straight.summary["result"], "win");
  EXPECT_EQ(home.summary["result"], "win");
  EXPECT_EQ(home.summary["lives"], straight.summary["lives"]);
  // Two empty lists would be equal and prove nothing, so the replay must cause at least one
  // gathered event.
  ASSERT_FALSE(straight.events.empty());
  // Compares step, kind and order exactly; a drift of a single step fails.
  EXPECT_EQ(home.events, straight.events) << "the coins, hits, checkpoints and boss moves fall on other steps";
}

// Each value is the name of a file in content/replays without its ending. A replay added here must
// name its level, win it, and meet at least one coin, hit, checkpoint, heart or boss event on the
// way.
INSTANTIATE_TEST_SUITE_P(Levels, FromHomeTest,
                         testing::Values("GrassField_12", "GrassField_17", "GrassField_29", "Deep_Forest_02"));
}  // namespace
