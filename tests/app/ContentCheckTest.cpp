// `rollquest --check-content` run over a content folder made of the shipped content with the
// levels, replays and one prefab swapped for small fixtures: each kind of broken level is
// reported with its file and JSON path and makes the check fail; good content passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/RunProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(RQ_SOURCE_DIR) / "tests/app/fixtures/content_check";

class ContentCheckTest : public ::testing::Test {
 protected:
  // The tree is rebuilt for each test: links to the shipped content, plus real folders where
  // fixtures can be added. Levels and replays start empty, so a check sees just those the test
  // puts there.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "rq-check-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so tmpl names the real folder only
    // after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    content = dir / "content";
    const fs::path shipped = fs::path(RQ_SOURCE_DIR) / "content";
    fs::create_directories(content / "prefabs");
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      // These three become real folders below. Were they links, the files copied or written into
      // them would land in the shipped content.
      if (name != "levels" && name != "replays" && name != "prefabs") fs::create_symlink(entry.path(), content / name);
    }
    // Prefabs are linked one by one inside a real folder, so a fixture prefab can sit beside the
    // shipped ones.
    for (const auto& entry : fs::directory_iterator(shipped / "prefabs"))
      fs::create_symlink(entry.path(), content / "prefabs" / entry.path().filename());
    fs::create_directories(content / "levels" / "GrassField");
    fs::create_directories(content / "replays");
  }
  // remove_all deletes a symlink itself and does not follow it, so the shipped content stays.
  void TearDown() override { fs::remove_all(dir); }

  // Each name is relative to both roots. copy_file throws if the target exists or its folder is
  // missing, so name a file once and only under folders SetUp made.
  void Use(const std::vector<std::string>& files) {
    for (const std::string& f : files) fs::copy_file(kFixtures / f, content / f);
  }
  ProcessResult Check() {
    return RunProcess(RQ_BINARY, {"--check-content", "--data-dir", (dir / "data").string()},
                      {{"SDL_AUDIODRIVER", "dummy"},
                       {"SDL_VIDEODRIVER", "dummy"},
                       {"SDL_RENDER_DRIVER", "software"},
                       {"RQ_CONTENT_DIR", content.string()}});
  }

  fs::path dir;
  fs::path content;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    out.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    // The last piece has no newline after it. Without this break, npos + 1 would wrap to 0 and the
    // loop would start over forever.
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return out;
}

TEST_F(ContentCheckTest, GoodContentPassesWithOneSummaryLine) {
  Use({"levels/GrassField/00.json", "replays/GrassField_00.json"});
  ProcessResult r = Check();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> out = Lines(r.out);
  ASSERT_EQ(out.size(), 1u) << r.out;
  EXPECT_NE(out[0].find("1 levels"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("1 replays won"), std::string::npos) << out[0];
}

TEST_F(ContentCheckTest, EveryBrokenPieceIsOneLineWithItsFileAndPath) {
  Use({"levels/GrassField/00.json", "replays/GrassField_00.json", "levels/GrassField/01.json",
       "replays/GrassField_01.json", "levels/GrassField/02.json", "replays/GrassField_02.json",
       "levels/GrassField/03.json", "replays/GrassField_03.json", "prefabs/fixture_broken.json"});
  // A replay whose level file is gone, and a level without its replay.
  fs::copy_file(kFixtures / "replays/GrassField_00.json", content / "replays/GrassField_07.json");
  {
    std::ifstream in(kFixtures / "levels/GrassField/00.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"levelMap\": 0");
    ASSERT_NE(at, std::string::npos);
    // 13 is the length of the text replaced, quotes included. The number has to match the file
    // name 04.json, or the level would be reported for its levelMap as well as for its absent
    // replay.
    text.replace(at, 13, "\"levelMap\": 4");
    std::ofstream(content / "levels/GrassField/04.json") << text;
    // 06.json: the same level with its fall-out zone taken out.
    text.replace(text.find("\"levelMap\": 4"), 13, "\"levelMap\": 6");
    const size_t zone = text.find("\"prefab\": \"fallzone\"");
    ASSERT_NE(zone, std::string::npos);
    // The object stays, as another prefab, so the JSON is still well formed and only the zone is
    // gone.
    text.replace(zone, 20, "\"prefab\": \"coin\"");
    std::ofstream(content / "levels/GrassField/06.json") << text;
    // Level 6 gets a replay so that it is not a second case of a level without one.
    fs::copy_file(kFixtures / "replays/GrassField_00.json", content / "replays/GrassField_06.json");
  }
  ProcessResult r = Check();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  const std::vector<std::string> lines = Lines(r.err);
  const std::vector<std::pair<const char*, std::string>> expected = {
      {"missing gate", "content/levels/GrassField/01.json: /components/0: missing field \"gate\""},
      {"wrong levelMap", "content/levels/GrassField/02.json: /components/0/levelMap: the level says 5 but its file is 02.json"},
      {"losing replay", "content/replays/GrassField_03.json: the replay does not win level 3 (shown as 4): it ends with \"lose\""},
      {"bad prefab field", "content/prefabs/fixture_broken.json: /components/0/sortingOrder: expected an integer"},
      {"replay without a level", "content/replays/GrassField_07.json: no level file"},
      {"level without a replay", "content/levels/GrassField/04.json: the level has no replay"},
      {"no fall-out zone", "content/levels/GrassField/06.json: /children: no fall-out zone"},
  };
  for (const auto& [what, start] : expected) {
    SCOPED_TRACE(what);
    int found = 0;
    // rfind with position 0 can match only at the start of the line. Each match adds 1, so a
    // problem reported twice fails just like one not reported.
    for (const std::string& line : lines) found += line.rfind(start, 0) == 0;
    EXPECT_EQ(found, 1) << r.err;
  }
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("GrassField_00"), std::string::npos) << "the good level is not reported: " << line;
    EXPECT_EQ(line.find("GrassField/00.json"), std::string::npos) << line;
  }
  ASSERT_FALSE(lines.empty());
  // The last line is the summary and must count the lines before it: after seven problem lines it
  // starts with "content check: 7 problems". A problem that took two lines would break the count.
  EXPECT_EQ(lines.back().rfind("content check: " + std::to_string(lines.size() - 1) + " problems", 0), 0u)
      << lines.back();
}

}  // namespace
