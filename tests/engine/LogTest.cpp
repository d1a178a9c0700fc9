// Where the diagnostic lines go: the console gets warnings and errors (info only when
// verbose), the data folder's file gets every line, stays small, and the switch silences all.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test its own log folder. The Log settings are static, so whatever a test switches has
// to be undone in TearDown.
class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The seed can be the same in two runs, so the folder may already exist with old content and
    // is removed. It is not created again here: OpenFile has to make it.
    dir = fs::temp_directory_path() / ("rq-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    file = dir / "rollquest.log";
  }
  void TearDown() override {
    // Closed first, so that the folder is not deleted under an open file.
    Log::CloseFile();
    Log::SetEnabled(true);
    Log::SetConsoleLevel(LogLevel::Warning);
    fs::remove_all(dir);
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
  fs::path file;
};

TEST_F(LogTest, TheConsoleShowsWarningsAndErrorsAndTheFileEveryLine) {
  ASSERT_TRUE(Log::OpenFile(file));
  // Capturing must start before the first line is logged, and fetching the text ends it.
  testing::internal::CaptureStderr();
  Log::Info("LOADING 3");
  Log::Warning("a warning");
  Log::Error("an error");
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(console.find("LOADING"), std::string::npos);
  EXPECT_NE(console.find("[warning] a warning"), std::string::npos);
  EXPECT_NE(console.find("[error] an error"), std::string::npos);
  // Closing makes sure that all lines have reached the disk before the file is read.
  Log::CloseFile();
  const std::string written = Read(file);
  EXPECT_NE(written.find("[info] LOADING 3"), std::string::npos);
  EXPECT_NE(written.find("[error] an error"), std::string::npos);
}

TEST_F(LogTest, VerboseShowsTheInfoLinesOnTheConsole) {
  Log::SetConsoleLevel(LogLevel::Info);
  testing::internal::CaptureStderr();
  Log::Info("CURRNT: 4");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[info] CURRNT: 4"), std::string::npos);
}

TEST_F(LogTest, SwitchedOffNothingIsWrittenAnywhere) {
  ASSERT_TRUE(Log::OpenFile(file));
  Log::SetEnabled(false);
  testing::internal::CaptureStderr();
  Log::Error("lost");
  // The formatting variant has to obey the switch too.
  Log::ErrorF("lost {}", 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  Log::CloseFile();
  EXPECT_EQ(Read(file).find("lost"), std::string::npos);
}

TEST_F(LogTest, ABigFileIsRotatedAtTheNextRunAndTheLastRunsStay) {
  fs::create_directories(dir);
  {
    std::ofstream big(file);
    big << std::string(Log::kFileLimit + 10, 'x');
  }
  ASSERT_TRUE(Log::OpenFile(file));
  Log::Warning("this run");
  Log::CloseFile();
  // The old content, ten bytes over the limit, has moved to rollquest.log.1, and the new file
  // holds only what this run wrote.
  EXPECT_LT(fs::file_size(file), 1024u);
  EXPECT_NE(Read(file).find("this run"), std::string::npos);
  ASSERT_TRUE(fs::exists(dir / "rollquest.log.1"));
  EXPECT_GT(fs::file_size(dir / "rollquest.log.1"), Log::kFileLimit);
  // A small file keeps growing: several runs in one file.
  ASSERT_TRUE(Log::OpenFile(file));
  Log::Warning("next run");
  Log::CloseFile();
  const std::string both = Read(file);
  EXPECT_NE(both.find("this run"), std::string::npos);
  EXPECT_NE(both.find("next run"), std::string::npos);
}

TEST_F(LogTest, AFileThatCannotBeOpenedLeavesTheLogGoing) {
  fs::create_directories(file);  // a folder where the file should be
  EXPECT_FALSE(Log::OpenFile(file));
  // The capture gets lines without any file open, so it can show that logging goes on after the
  // failure.
  LogCapture capture;
  Log::Warning("still here");
  EXPECT_TRUE(capture.Contains("still here"));
}

}  // namespace
