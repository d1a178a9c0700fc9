/*
 * Checks the defaults of new settings: music, sound and vibration on, and a language taken from
 * the system's. A system language the game does not offer gives English.
 */
#include "data/SettingSave.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace {

struct LanguageCase {
  const char* system;
  Language expected;
};

class SettingSaveTest : public testing::TestWithParam<LanguageCase> {
 protected:
  // The system language set by a test is global and would otherwise reach the next one.
  void TearDown() override { Platform::ResetForTests(); }
};

TEST_P(SettingSaveTest, FreshSettingsAreAllOnInTheDevicesLanguageWhenTheGameSpeaksIt) {
  // Must come before the settings are built, because the default language is chosen at
  // construction.
  Platform::SetSystemLanguageForTests(GetParam().system);
  SettingSave settings;
  EXPECT_TRUE(settings.OnMusic);
  EXPECT_TRUE(settings.OnSound);
  EXPECT_TRUE(settings.OnVibration);
  EXPECT_EQ(settings.Language, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Devices, SettingSaveTest,
                         testing::Values(LanguageCase{"Vietnamese", Language::VIETNAMESE},
                                         LanguageCase{"English", Language::ENGLISH},
                                         LanguageCase{"Korean", Language::ENGLISH},
                                         LanguageCase{"Unknown", Language::ENGLISH}));

}  // namespace
