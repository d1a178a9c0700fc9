/*
 * Checks how a theme's entry is found in a table and how one of its ambient sounds is drawn. Each
 * test builds its own table through Table(), so none depends on another. The seeded draws take the
 * caller's generator, which makes their results repeatable.
 */
#include "sound/SoundTheme.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "sound/SoundThemeData.h"

namespace {

SoundThemeData Table() {
  SoundThemeData data;
  // GrassField is listed twice to give the lookup a duplicate to choose from; the second entry's
  // empty sound list serves the test of a theme without ambience.
  data.lstSoundTheme = {{Theme::GrassField, "grass", {"wind", "birds"}},
                        {Theme::Factory, "factory", {"hum"}},
                        {Theme::GrassField, "second grass entry", {}}};
  return data;
}

TEST(SoundThemeDataTest, FindsTheFirstEntryOfATheme) {
  const SoundThemeData data = Table();
  ASSERT_NE(data.GetMusicTheme(Theme::GrassField), nullptr);
  EXPECT_EQ(data.GetMusicTheme(Theme::GrassField)->Music(), "grass");
  EXPECT_EQ(data.GetMusicTheme(Theme::Factory)->Music(), "factory");
  EXPECT_EQ(data.GetMusicTheme(Theme::Dark_Dungeon), nullptr);
  EXPECT_EQ(data.GetMusicTheme(static_cast<Theme>(42)), nullptr);
}

TEST(SoundThemeTest, PicksEveryAmbientSoundAboutEquallyOften) {
  const SoundTheme grass = Table().lstSoundTheme[0];
  std::mt19937 random(7);
  std::map<std::string, int> counts;
  for (int i = 0; i < 2000; ++i) ++counts[grass.GetRandomSoundTheme(random)];
  // The size is checked before the lookups below, because operator[] on a map adds a missing key.
  ASSERT_EQ(counts.size(), 2u) << "only the theme's own sounds";
  // Two sounds and 2000 draws make 1000 each; the standard deviation is about 22, so 120 is over
  // five of them.
  EXPECT_NEAR(counts["wind"], 1000, 120);
  EXPECT_NEAR(counts["birds"], 1000, 120);
}

TEST(SoundThemeTest, AThemeWithoutAmbientSoundsGivesNone) {
  const SoundTheme quiet = Table().lstSoundTheme[2];
  EXPECT_EQ(quiet.GetRandomSoundTheme(), "");
  std::mt19937 random(1);
  EXPECT_EQ(quiet.GetRandomSoundTheme(random), "");
}

TEST(SoundThemeTest, TheSameSeedHearsTheSameAmbience) {
  const SoundTheme grass = Table().lstSoundTheme[0];
  std::mt19937 a(99), b(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(grass.GetRandomSoundTheme(a), grass.GetRandomSoundTheme(b));
}

}  // namespace
