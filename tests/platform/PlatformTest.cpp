/*
 * Checks the static Platform functions for language, data folder, allowed addresses, vibration and
 * URL escaping. Platform keeps its mode and overrides in process-wide state, so the fixture resets
 * it around each test, and tests that need recorded effects switch to Headless first. Tests that
 * read the environment change it through EnvScope, which restores it when the test ends. Most of
 * the pure functions are checked with tables of input and expected output.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvScope {
 public:
  // A null value removes the variable, which is different from setting it to an empty string.
  void Set(const char* name, const char* value) {
    // Only the first call for a name saves the old value. The headless language test sets LC_ALL
    // three times, and without this check the destructor would bring back one of the test's own
    // values.
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      // The text is copied because the pointer from getenv may stop being valid once the variable
      // is changed. nullopt records that the variable did not exist, so the destructor removes it
      // again.
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Runs on every way out of the test body, including the early return of a failed ASSERT.
  ~EnvScope() {
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved;
};

// Resetting before the test guards against state left by others, and resetting after it keeps this
// test's mode and overrides from reaching the next one.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::ResetForTests(); }
  void TearDown() override { Platform::ResetForTests(); }
};

TEST_F(PlatformTest, LanguageNameFromLocale) {
  // The language code ends at '_', '-', '.' or '@' and its case is ignored. It is compared as a
  // whole: "fil" has three letters and must be found, while "english" is no code and gives
  // Unknown. C and POSIX count as English, but an empty locale does not.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en_US.UTF-8", "English"}, {"vi_VN.UTF-8", "Vietnamese"}, {"vi", "Vietnamese"},   {"ko_KR", "Korean"},
      {"ja_JP.eucJP", "Japanese"}, {"zh_CN.UTF-8", "Chinese"},   {"zh-Hant", "Chinese"}, {"hi_IN", "Hindi"},
      {"de_DE@euro", "German"},    {"it-IT", "Italian"},         {"fr_FR", "French"},    {"pt-BR", "Portuguese"},
      {"VI_vn", "Vietnamese"},     {"fil_PH", "Filipino"},       {"C", "English"},       {"C.UTF-8", "English"},
      {"POSIX", "English"},        {"", "Unknown"},              {"xx_YY", "Unknown"},   {"english", "Unknown"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(Platform::LanguageNameFromLocale(locale), name) << locale;
}

TEST_F(PlatformTest, HeadlessLanguageFollowsTheLocaleVariablesInPosixOrder) {
  Platform::SetMode(Platform::Mode::Headless);
  EnvScope env;
  // Values from the machine running the test would outrank LANG, so both stronger variables are
  // removed first.
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", "vi_VN.UTF-8");
  EXPECT_EQ(Platform::SystemLanguage(), "Vietnamese");
  // From here each step sets a stronger variable while the weaker ones keep their values, so a
  // changed answer proves the order LC_ALL, LC_MESSAGES, LANG.
  env.Set("LC_MESSAGES", "ko_KR.UTF-8");
  EXPECT_EQ(Platform::SystemLanguage(), "Korean");
  env.Set("LC_ALL", "ja_JP.UTF-8");
  EXPECT_EQ(Platform::SystemLanguage(), "Japanese");
  env.Set("LC_ALL", "");  // empty counts as unset
  EXPECT_EQ(Platform::SystemLanguage(), "Korean");

  // The override wins although LC_MESSAGES still says Korean.
  Platform::SetSystemLanguageForTests("Hindi");
  EXPECT_EQ(Platform::SystemLanguage(), "Hindi");
}

TEST_F(PlatformTest, DesktopLanguageComesFromTheSystemLocale) {
  // No mode is set here, so the test relies on the reset leaving Platform in desktop mode.
  EnvScope env;
  env.Set("LC_ALL", "vi_VN.UTF-8");
  env.Set("LANGUAGE", nullptr);
  EXPECT_EQ(Platform::SystemLanguage(), "Vietnamese");
}

TEST_F(PlatformTest, DataDirFollowsOptionThenXdgThenHome) {
  EnvScope env;
  env.Set("XDG_DATA_HOME", "/xdg/data");
  env.Set("HOME", "/home/player");
  EXPECT_EQ(Platform::DataDir(), std::filesystem::path("/xdg/data/rollquest"));
  // A relative path is skipped, not joined to the current folder, and the HOME default is used as
  // if the variable were unset.
  env.Set("XDG_DATA_HOME", "relative/data");  // not allowed by the XDG rules
  EXPECT_EQ(Platform::DataDir(), std::filesystem::path("/home/player/.local/share/rollquest"));
  env.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Platform::DataDir(), std::filesystem::path("/home/player/.local/share/rollquest"));
  // A folder given as an option is used exactly as it is, without the "rollquest" that is added to
  // the XDG and HOME folders.
  Platform::SetDataDir(std::filesystem::path("/given/dir"));
  EXPECT_EQ(Platform::DataDir(), std::filesystem::path("/given/dir"));
  Platform::SetDataDir(std::nullopt);
  EXPECT_EQ(Platform::DataDir(), Platform::DefaultDataDir());
}

TEST_F(PlatformTest, OnlyWebMailAndStoreAddressesAreAllowed) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com/page", true},
      {"HTTPS://example.com", true},
      {"mailto:support@example.com?subject=Feedback%20Roll%20Quest", true},
      {"market://details?id=com.rollquest.game", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"http://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"fb://page/123", false},
      {"https:", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https:example.com", false},
      {"mailto:", false},
      {"", false},
      {"example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--option", false},
      {"https://example.com/\x7f", false},
      {"; rm -rf ~", false},
      {"$(reboot)", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(Platform::IsAllowedURL(url), allowed) << url;
}

TEST_F(PlatformTest, HeadlessOpenRecordsAllowedAddressesAndRefusesOthers) {
  Platform::SetMode(Platform::Mode::Headless);
  LogCapture log;
  EXPECT_TRUE(Platform::OpenURL("https://example.com/rollquest"));
  EXPECT_FALSE(Platform::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Platform::OpenURL("https://x\ny"));
  // Refused addresses leave no trace in the list, so it holds just the one that was opened.
  EXPECT_EQ(Platform::OpenedURLs(), (std::vector<std::string>{"https://example.com/rollquest"}));
  EXPECT_TRUE(log.Contains("file:///etc/passwd", LogLevel::Error));
  // The newline byte is logged as the four characters \x0a, which keeps the message on one line.
  EXPECT_TRUE(log.Contains("https://x\\x0ay", LogLevel::Error)) << "control bytes are shown escaped";
}

TEST_F(PlatformTest, VibrationIsCountedAndTracedOnlyHeadless) {
  LogCapture log;
  // In desktop mode the call is not counted, so the count of 1 further down comes from the
  // headless call alone.
  Platform::Vibrate();
  EXPECT_EQ(Platform::VibrationCount(), 0);
  Platform::SetMode(Platform::Mode::Headless);
  Platform::Vibrate();
  EXPECT_EQ(Platform::VibrationCount(), 1);
  EXPECT_FALSE(log.Contains("vibrate"));
  // Tracing adds the log line but does not decide whether a vibration is counted.
  Platform::SetTrace(true);
  Platform::Vibrate();
  EXPECT_EQ(Platform::VibrationCount(), 2);
  EXPECT_TRUE(log.Contains("vibrate", LogLevel::Info));
}

TEST_F(PlatformTest, DesktopDefaultsAndTestOverrides) {
  EXPECT_TRUE(Platform::IsNetworkReachable());
  EXPECT_TRUE(Platform::InstalledPackages().empty());
  EXPECT_EQ(Platform::PackageId(), "com.rollquest.game");
  Platform::SetNetworkReachableForTests(false);
  Platform::SetInstalledPackagesForTests(std::vector<std::string>{"com.facebook.katana"});
  EXPECT_FALSE(Platform::IsNetworkReachable());
  EXPECT_EQ(Platform::InstalledPackages(), (std::vector<std::string>{"com.facebook.katana"}));
  Platform::ResetForTests();
  EXPECT_TRUE(Platform::IsNetworkReachable());
}

TEST_F(PlatformTest, EscapeUrlUsesFormEncoding) {
  // A space becomes '+', so a real plus sign has to become %2B or the two could not be told apart.
  // Other text is escaped byte by byte: the one letter "ệ" is three UTF-8 bytes and gives
  // %E1%BB%87.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Feedback Roll Quest 0.1.0", "Feedback+Roll+Quest+0.1.0"},
      {"a+b&c=d?e/f", "a%2Bb%26c%3Dd%3Fe%2Ff"},
      {"-_.~AZaz09", "-_.~AZaz09"},
      {"Việt", "Vi%E1%BB%87t"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(Platform::EscapeURL(text), escaped) << text;
}

}  // namespace
