/*
 * Checks the reading of skeleton files from three sides: the shipped ball data, a table of damaged
 * copies of the small test skeleton, and the cache that sits in front of the loader. Parsing
 * reports problems through a list of strings and returns an empty result, whereas the cache writes
 * them to the log. The ball tests compare the indices that the Find methods return, so a skin can
 * be checked against the slot and part tables it refers to. The cache test changes a process-wide
 * folder and must restore it before it ends.
 */
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/anim/TestSkeleton.h"

namespace {

// Ties the data file to names used elsewhere: skins are looked up by the ball's number as text,
// "0" to "23", and "24" must be absent so the count cannot grow unnoticed.
TEST(SkeletonDataTest, BallHasASkinPerBallAndTheAnimationsTheGameAsksFor) {
  std::vector<std::string> errors;
  auto ball = SkeletonData::LoadFile(ContentLoader::Root() / "anim" / "ball.json", errors);
  ASSERT_TRUE(ball) << (errors.empty() ? "" : errors.front());
  for (int id = 0; id < 24; ++id) {
    const auto* skin = ball->FindSkin(std::to_string(id));
    ASSERT_TRUE(skin) << "skin " << id;
    const int body = ball->FindSlot("body");
    // A skin's slots are indexed by the skeleton's slot number, and the part stored there is an
    // index as well, so both sides of the comparison are part indices.
    EXPECT_EQ(skin->slots[static_cast<size_t>(body)].part, ball->FindPart("body")) << "skin " << id;
  }
  EXPECT_FALSE(ball->FindSkin("24"));
  for (const char* name : {"Idle_Play", "Run_Play", "Jump", "Hit_Play", "Lose_Play", "Win", "Idle_Home", "Idle_Play2",
                           "Run_Play2", "Hit_Play2", "Lose_Play2"}) {
    const auto* anim = ball->FindAnimation(name);
    ASSERT_TRUE(anim) << name;
    EXPECT_GT(anim->duration, 0.f) << name;
  }
  // A part names its art without folder or extension; a misspelt name would otherwise not show
  // until something tried to draw it.
  for (const auto& part : ball->Parts())
    EXPECT_TRUE(std::filesystem::exists(ContentLoader::Root() / "art" / (part.art + ".svg"))) << part.art;
}

TEST(SkeletonDataTest, SkinsOfDifferentBallsLookDifferent) {
  std::vector<std::string> errors;
  auto ball = SkeletonData::LoadFile(ContentLoader::Root() / "anim" / "ball.json", errors);
  ASSERT_TRUE(ball);
  const size_t body = static_cast<size_t>(ball->FindSlot("body")), pattern = static_cast<size_t>(ball->FindSlot("pattern"));
  // b starts at a + 1, so each of the 24 * 23 / 2 = 276 pairs is compared once and no skin with
  // itself.
  for (int a = 0; a < 24; ++a)
    for (int b = a + 1; b < 24; ++b) {
      const auto& sa = ball->FindSkin(std::to_string(a))->slots;
      const auto& sb = ball->FindSkin(std::to_string(b))->slots;
      // Two balls look alike if the body tints and pattern parts match and the pattern tints do
      // too. A negative part means no pattern, and then its tint is ignored because nothing would
      // show it.
      const bool same = sa[body].tint == sb[body].tint && sa[pattern].part == sb[pattern].part &&
                        (sa[pattern].part < 0 || sa[pattern].tint == sb[pattern].tint);
      EXPECT_FALSE(same) << "balls " << a << " and " << b;
    }
}

// One edit to the good test skeleton. The pointer may also name a member that does not exist yet,
// such as "sise" or "nose", in which case the value is added and not replaced.
struct BadCase {
  const char* pointer;  // JSON pointer of the value replaced
  const char* value;  // its new JSON text (null to remove it)
  const char* message;  // expected "<file>: <path>: ..." prefix and text
};

TEST(SkeletonDataTest, BadDataIsReportedWithFileAndPath) {
  // The paths rely on the names and the array order in kTestSkeletonJson, so changes there can
  // break cases here. For example, the walk's duration of 0.5 is wrong only because its last key
  // lies at 1 s.
  const BadCase cases[] = {
      {"/bones/1/parent", R"("spine")", "bad.json: /bones/1/parent: no bone named \"spine\""},
      {"/bones/2/name", R"("body")", "bad.json: /bones/2/name: a bone named \"body\" is already listed"},
      {"/bones/1/scale", R"("big")", "bad.json: /bones/1/scale: expected a 2D vector"},
      {"/slots/0/bone", R"("head")", "bad.json: /slots/0/bone: no bone named \"head\""},
      {"/slots/1/attachment", R"("eyesClosed")", "bad.json: /slots/1/attachment: no part named \"eyesClosed\""},
      {"/parts/round/art", nullptr, "bad.json: /parts/round: missing \"art\""},
      {"/parts/round/sise", "[1, 1]", "bad.json: /parts/round/sise: unknown field \"sise\" of part"},
      {"/parts/round/size", "[0, 1]", "bad.json: /parts/round/size: must be positive"},
      {"/skins/red/body/part", R"("square")", "bad.json: /skins/red/body/part: no part named \"square\""},
      {"/skins/red/nose", R"("round")", "bad.json: /skins/red/nose: no slot named \"nose\""},
      {"/skins/red/body/color", R"("#ff00")", "bad.json: /skins/red/body/color: expected a colour"},
      {"/animations/walk/bones/body/translate/1/time", "0", "bad.json: /animations/walk/bones/body/translate/1/time: "
                                                            "keys must be in increasing time order"},
      {"/animations/walk/bones/tail", R"({ "rotate": [ { "time": 0, "value": 5 } ] })",
       "bad.json: /animations/walk/bones/tail: no bone named \"tail\""},
      {"/animations/walk/bones/body/translate/0/curve", R"("wobbly")",
       "bad.json: /animations/walk/bones/body/translate/0/curve: unknown curve \"wobbly\""},
      {"/animations/walk/bones/body/translate/0/value", "3",
       "bad.json: /animations/walk/bones/body/translate/0/value: expected a 2D vector"},
      {"/animations/walk/duration", "0.5", "bad.json: /animations/walk/duration: is shorter than the last key (1 s)"},
      {"/animations/blink/slots/eyes/attachment/0/value", R"("wink")",
       "bad.json: /animations/blink/slots/eyes/attachment/0/value: no part named \"wink\""},
      {"/animations/blink/slots/eyes/attachment/0/curve", R"("smooth")",
       "bad.json: /animations/blink/slots/eyes/attachment/0/curve: unknown field \"curve\" of key"},
      {"/animations/fade/slots/body/alpha/1/value", "2",
       "bad.json: /animations/fade/slots/body/alpha/1/value: alpha must be between 0 and 1"},
      {"/animations/fade/slots/hat", R"({ "alpha": [] })", "bad.json: /animations/fade/slots/hat: no slot named \"hat\""},
      {"/mixes", R"([ { "from": "walk", "to": "run", "duration": 0.2 } ])",
       "bad.json: /mixes/0/to: no animation named \"run\""},
      {"/bones", nullptr, "bad.json: /: missing \"bones\""},
      {"/bones", "[]", "bad.json: /bones: expected a non-empty array of bones"},
      {"/animations/jump/bones/body/scale", "{}", "bad.json: /animations/jump/bones/body/scale: expected a non-empty array"},
  };
  for (const auto& c : cases) {
    // Parsed anew for each case, so one edit cannot leak into the next and each failure has a
    // single cause.
    Json j = Json::parse(kTestSkeletonJson);
    const Json::json_pointer ptr(c.pointer);
    // Indexing by pointer creates a missing member. Removal goes through the parent instead: for
    // "/parts/round/art" the key "art" is erased from the object at "/parts/round".
    if (c.value) j[ptr] = Json::parse(c.value);
    else j[ptr.parent_pointer()].erase(ptr.back());
    std::vector<std::string> errors;
    EXPECT_FALSE(SkeletonData::Parse(j, "bad.json", errors)) << c.pointer;
    bool found = false;
    // rfind with position 0 can match only at the start, which makes it a prefix test. The whole
    // list is searched because one edit may set off several errors.
    for (const auto& e : errors) found = found || e.rfind(c.message, 0) == 0;
    EXPECT_TRUE(found) << "expected: " << c.message << "\ngot: " << (errors.empty() ? "(nothing)" : errors.front());
  }
}

TEST(SkeletonDataTest, CacheReportsAFileOnceWithWhereItIsBroken) {
  const auto folder = std::filesystem::temp_directory_path() / "rq_anim_cache_test";
  std::filesystem::create_directories(folder);
  // The stray comma stands on the third line of this text, which is the line number the log must
  // give.
  std::ofstream(folder / "broken.json") << "{\n  \"bones\": [\n  ,]\n}";
  std::ofstream(folder / "good.json") << kTestSkeletonJson;
  SkeletonDataCache::SetFolder(folder);
  LogCapture log;
  EXPECT_FALSE(SkeletonDataCache::Get("broken"));
  EXPECT_FALSE(SkeletonDataCache::Get("absent"));
  EXPECT_TRUE(log.Contains("broken.json: line 3", LogLevel::Error));
  EXPECT_TRUE(log.Contains("absent.json: cannot be opened", LogLevel::Error));
  // The count is taken after both failures, so the repeated Get must return empty without logging
  // again: a failed load is remembered too.
  const size_t lines = log.Lines().size();
  EXPECT_FALSE(SkeletonDataCache::Get("broken"));
  EXPECT_EQ(log.Lines().size(), lines);
  auto good = SkeletonDataCache::Get("good");
  ASSERT_TRUE(good);
  // The JSON carries no name of its own; the skeleton is called after its file.
  EXPECT_EQ(good->Name(), "good");
  EXPECT_EQ(SkeletonDataCache::Get("good"), good) << "shared, not read again";
  // The cache must leave the temporary folder before that is deleted, or later tests would look
  // for their skeletons there.
  SkeletonDataCache::SetFolder(ContentLoader::Root() / "anim");
  std::filesystem::remove_all(folder);
}

}  // namespace
