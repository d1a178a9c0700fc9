/*
 * Tests the PlayerPrefs key and value store, which keeps its data in an SQLite file once Open
 * succeeds and in memory otherwise. The store is static, so the fixture closes it before and after
 * each test and gives each test its own temporary folder. Values are written through PlayerPrefs
 * and then checked by reading them back, by reopening the store, or through a separate SQLite
 * connection that acts as another program. That second connection also damages rows and holds
 * locks, and the last test kills a writing child process to see what is left on disk.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Owns a new folder and deletes it with its contents at the end. If the folder cannot be made,
// path stays empty, which the fixture's SetUp turns into a test failure.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and tmpl
    // holds the real name afterwards.
    std::string tmpl = (fs::temp_directory_path() / "rq-prefs-XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which matters in a destructor.
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Reads raw bytes for comparing a file before and after. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs SQL on the store's file behind the game's back, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT only leaves this helper. The calling test carries on, marked as failed.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

std::string QuickCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file is an error instead of a new empty database that would
  // pass the check. Write access lets SQLite roll back a journal left by a killed writer.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return "cannot open";
  std::string result;
  sqlite3_exec(
      db, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        // Zero tells SQLite to go on with the next row. Each row overwrites the result, and a
        // sound database gives the single row "ok".
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Close();
    ASSERT_FALSE(dir.path.empty());
  }
  void TearDown() override { PlayerPrefs::Close(); }
  fs::path File() const { return dir.path / "prefs.sqlite"; }
  // Close drops whatever the store held in memory, so reads after this must come from the file.
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  }
  // Built before SetUp and destroyed after TearDown, so the store has let go of its file before
  // the folder is deleted.
  TempDir dir;
};

// Every type, including the awkward values, comes back the same after the store is reopened.
TEST_F(PlayerPrefsTest, ValuesOfEveryTypeSurviveReopening) {
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<void()> check;
  };
  // The length is given because a string built from the literal alone would end at the NUL,
  // leaving just "a".
  const std::string withNul("a\0b", 3);
  const std::string big(1 << 20, 'x');
  // If keys or values were pasted into the SQL text, this would close the quoted string and drop
  // the table. It has to come back as plain text.
  const std::string injection = "'); DROP TABLE prefs; --";
  const std::vector<Case> cases = {
      {"plain string", [] { PlayerPrefs::SetString("s", "hello"); }, [] { EXPECT_EQ(PlayerPrefs::GetString("s"), "hello"); }},
      {"empty string", [] { PlayerPrefs::SetString("empty", ""); },
       [] {
         // An empty string is a stored value: the key exists and the default is not used.
         EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
         EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
       }},
      {"string with NUL", [&] { PlayerPrefs::SetString("nul", withNul); }, [&] { EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul); }},
      {"UTF-8 and quotes", [] { PlayerPrefs::SetString("utf", "Tiếng Việt \"ok\" 한국어"); },
       [] { EXPECT_EQ(PlayerPrefs::GetString("utf"), "Tiếng Việt \"ok\" 한국어"); }},
      {"SQL text as key and value", [&] { PlayerPrefs::SetString(injection, injection); },
       [&] { EXPECT_EQ(PlayerPrefs::GetString(injection), injection); }},
      {"1 MB string", [&] { PlayerPrefs::SetString("big", big); }, [&] { EXPECT_EQ(PlayerPrefs::GetString("big"), big); }},
      {"int extremes",
       [] {
         PlayerPrefs::SetInt("imin", INT_MIN);
         PlayerPrefs::SetInt("imax", INT_MAX);
         PlayerPrefs::SetInt("zero", 0);
       },
       [] {
         // The default 7 differs from all three stored values, so a failed read cannot pass for a
         // good one, not even for zero.
         EXPECT_EQ(PlayerPrefs::GetInt("imin", 7), INT_MIN);
         EXPECT_EQ(PlayerPrefs::GetInt("imax", 7), INT_MAX);
         EXPECT_EQ(PlayerPrefs::GetInt("zero", 7), 0);
       }},
      {"floats",
       [] {
         PlayerPrefs::SetFloat("f", 0.1f);
         PlayerPrefs::SetFloat("fmax", FLT_MAX);
         PlayerPrefs::SetFloat("ftiny", FLT_TRUE_MIN);
         PlayerPrefs::SetFloat("fneg", -2.5f);
       },
       [] {
         // Compared exactly, without a tolerance: storing must not round a float. FLT_TRUE_MIN,
         // the smallest positive float, would turn into 0 if tiny values were flushed.
         EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
         EXPECT_EQ(PlayerPrefs::GetFloat("fmax"), FLT_MAX);
         EXPECT_EQ(PlayerPrefs::GetFloat("ftiny"), FLT_TRUE_MIN);
         EXPECT_EQ(PlayerPrefs::GetFloat("fneg"), -2.5f);
       }},
      {"bools",
       [] {
         PlayerPrefs::SetBool("yes", true);
         PlayerPrefs::SetBool("no", false);
       },
       [] {
         // Each default is the opposite of the stored value, so getting the default back fails the
         // check.
         EXPECT_TRUE(PlayerPrefs::GetBool("yes", false));
         EXPECT_FALSE(PlayerPrefs::GetBool("no", true));
       }},
  };
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  // All values are written before the first check, so a write that disturbs another key shows up
  // too.
  for (const Case& c : cases) c.set();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("before reopening: ") + c.name);
    c.check();
  }
  Reopen();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("after reopening: ") + c.name);
    c.check();
  }
}

// Types are strict and nothing is converted: the int 5 is not readable as a float, nor the text
// "5" as an int. This runs without Open, so it covers the memory store.
TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetString("s", "5");
  PlayerPrefs::SetFloat("f", 5.f);
  PlayerPrefs::SetBool("b", true);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.f), -1.f);
  EXPECT_FALSE(PlayerPrefs::GetBool("i", false));
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);

  // Writing another type replaces the value and its type.
  PlayerPrefs::SetString("i", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
  EXPECT_EQ(PlayerPrefs::TypeOf("i"), PrefType::String);
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyDeleteAllAndKeys) {
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  PlayerPrefs::SetInt("b", 1);
  PlayerPrefs::SetString("a", "x");
  PlayerPrefs::SetBool("c", false);
  // The keys were written in the order b, a, c, so Keys has to sort them.
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));

  PlayerPrefs::DeleteKey("b");
  // Deleting a key that does not exist does nothing.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("b", 42), 42);
  // Shows that the deletion reached the file and was not just hidden in memory.
  Reopen();
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "c"}));

  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Reopen();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
  // DeleteAll empties the store but leaves it usable.
  PlayerPrefs::SetInt("after", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreLivesInMemoryOnly) {
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  PlayerPrefs::SetInt("mem", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("mem"), 1);
  // With no file behind the store, Save must leave the memory values usable and must not carry
  // them into the file opened next.
  PlayerPrefs::Save();

  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_EQ(PlayerPrefs::FilePath(), File());
  EXPECT_FALSE(PlayerPrefs::HasKey("mem")) << "memory values do not leak into the file";
  PlayerPrefs::SetInt("disk", 2);

  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_FALSE(PlayerPrefs::HasKey("disk")) << "after Close the store is an empty memory store";
  // Set between Close and the next Open, this value must be dropped like "mem" above, while "disk"
  // comes back from the file.
  PlayerPrefs::SetInt("mem2", 3);
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  EXPECT_EQ(PlayerPrefs::GetInt("disk"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("mem2"));
}

TEST_F(PlayerPrefsTest, SetIsOnDiskWithoutSaveOrClose) {
  // The store stays open for the whole test, so Close cannot be what writes the value.
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  PlayerPrefs::SetString("k", "v");
  // Another connection sees the value at once: the write was committed when Set returned.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='k'", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "v");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// Files the store cannot use are reported with their path and never changed or replaced.
TEST_F(PlayerPrefsTest, UnusableFilesAreReportedAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> prepare;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "this is not an SQLite file, just text........."; },
       "not a database"},
      {"newer format",
       [](const fs::path& file) {
         // The table has the columns the store uses, so the version number alone is what makes
         // Open refuse the file.
         RawExec(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version=7;");
       },
       "newer version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so the file prepared for one does not meet the next.
    TempDir d;
    const fs::path file = d.path / "prefs.sqlite";
    c.prepare(file);
    const std::string before = ReadFile(file);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(d.path));
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The game goes on in memory.
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    // Closing first gives any late write the chance to reach the file before the bytes are
    // compared.
    PlayerPrefs::Close();
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not the contents of
    // both files.
    EXPECT_TRUE(ReadFile(file) == before) << "the file was changed";
  }
}

TEST_F(PlayerPrefsTest, FolderThatCannotBeMadeIsReported) {
  // A plain file cannot have a folder inside it, so creating the path below it must fail.
  const fs::path blocker = dir.path / "a-file";
  std::ofstream(blocker) << "x";
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open(blocker / "rollquest"));
  EXPECT_TRUE(log.Contains((blocker / "rollquest").string(), LogLevel::Error));
  PlayerPrefs::SetString("still", "works");
  EXPECT_EQ(PlayerPrefs::GetString("still"), "works");
}

TEST_F(PlayerPrefsTest, DamagedRowReadsAsDefaultWithAnError) {
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  PlayerPrefs::SetInt("ok", 1);
  PlayerPrefs::Close();
  // Inserted while the store is closed. 'bad' holds text, 'huge' holds 99999999999, far above the
  // int limit of 2147483647, and 'odd' has a type number that must not read as an int.
  RawExec(File(), "INSERT INTO prefs VALUES('bad', 2, 'not a number'), ('huge', 2, 99999999999), ('odd', 9, 1)");
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  // Capturing starts after Open, so the errors expected below have to come from the reads
  // themselves.
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("bad", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("huge", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("odd", -1), -1);
  EXPECT_TRUE(log.Contains("'bad'", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'huge'", LogLevel::Error));
  // Damaged rows do not spoil their sound neighbours.
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
}

// A write that meets another program's lock is kept, read back, and stored by the next Save().
TEST_F(PlayerPrefsTest, WriteBlockedByAnotherProcessIsKeptAndRetried) {
  // A short wait makes each blocked write give up quickly instead of holding up the test.
  PlayerPrefs::SetLockWaitForTests(50);
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  PlayerPrefs::SetString("a", "old");
  PlayerPrefs::SetString("gone", "x");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change, so every
  // write by the store fails until the COMMIT.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    // The next calls cover the three kinds of pending change: a replaced value, a deleted key and
    // a new key.
    PlayerPrefs::SetString("a", "new");
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("n", 4);
    EXPECT_TRUE(log.Contains(File().string(), LogLevel::Error));
    EXPECT_EQ(log.Lines().size(), 1u) << "one error for the whole failure streak";
  }
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetString("a"), "new");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // The file still holds "a" and "gone". Keys has to lay the pending changes over it, hiding the
  // deleted key and adding "n".
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "n"}));
  {
    LogCapture log;
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges()) << "still locked";
  }

  // The lock must go before the next Save, or the changes would stay pending as they did above.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("a"), "new");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 4);
  // The wait is a static setting, and TearDown only closes the store, so it is put back here for
  // the tests that follow.
  PlayerPrefs::SetLockWaitForTests(5000);
}

TEST_F(PlayerPrefsTest, DeleteAllBlockedByALockStillDeletesEverything) {
  PlayerPrefs::SetLockWaitForTests(50);
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    // The order of pending changes matters: everything is deleted first and "c" is set afterwards.
    // If the deletion were replayed last, "c" would be lost as well.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);
  }
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"c"}));
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  // Releases the lock so that the Close inside Reopen can write.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Reopen();  // Close stores what is pending
  EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"c"}));
  PlayerPrefs::SetLockWaitForTests(5000);
}

std::string Payload(long n) {
  // Large enough to span many database pages, so a kill lands in the middle of a write.
  std::string s = "value-" + std::to_string(n) + "-";
  // The filler letter depends on n as well, so text mixed from two neighbouring writes is noticed.
  // Payload(27) is "value-27-" followed by 204800 times 'b'.
  s.append(200 * 1024, static_cast<char>('a' + n % 26));
  return s;
}

// Gives the n a payload was made from, or -1 if the text is not exactly Payload(n). For
// "value-27-bbb..." the second dash is at 8, so the digits are characters 6 and 7. The payload is
// then rebuilt and compared in full, which catches a half-written value.
long PayloadIndex(const std::string& s) {
  if (s.rfind("value-", 0) != 0) return -1;
  size_t dash = s.find('-', 6);
  if (dash == std::string::npos) return -1;
  long n = std::stol(s.substr(6, dash - 6));
  return s == Payload(n) ? n : -1;
}

// A writer killed with SIGKILL at random moments leaves a sound store holding either the value
// it was writing or the one before, and never loses a write whose Set had returned.
TEST_F(PlayerPrefsTest, KilledWriterLeavesOldOrNewValue) {
  ASSERT_TRUE(PlayerPrefs::Open(dir.path));
  PlayerPrefs::SetString("big", Payload(0));
  PlayerPrefs::SetInt("counter", 0);
  // Closed before the fork, because an SQLite connection must not be carried into a child process.
  PlayerPrefs::Close();

  // The fixed seed repeats the same counts and delays in every run, though scheduling still
  // decides where each kill lands.
  std::mt19937 rng(12345);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log::SetEnabled(false);
      if (!PlayerPrefs::Open(dir.path)) _exit(3);
      // Goes on from the stored counter, so the numbers keep rising across rounds. A "big" that
      // was one write ahead is simply written again.
      for (long i = PlayerPrefs::GetInt("counter") + 1;; ++i) {
        PlayerPrefs::SetString("big", Payload(i));
        PlayerPrefs::SetInt("counter", static_cast<int>(i));
        // The number is sent only after both Set calls have returned, so each number the parent
        // reads stands for writes that must survive the kill.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // The parent gives up its own write end, or the draining loop below would wait forever instead
    // of seeing the end of the pipe once the child is dead.
    close(fds[1]);
    // Let a few writes land, then kill at a random moment inside the next ones.
    long last = -1;
    // Waits for 3 to 7 reports, then sleeps for less than 4 milliseconds more.
    const int wanted = 3 + static_cast<int>(rng() % 5);
    for (int got = 0; got < wanted; ++got) ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    usleep(static_cast<useconds_t>(rng() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that left through _exit(3) or _exit(4) was not killed and fails here, with its
    // status in the message.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
    // Reports sent before the kill may still be in the pipe. Reading them all makes last the
    // newest number the child managed to send.
    long n;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    close(fds[0]);

    EXPECT_EQ(QuickCheck(File()), "ok");
    ASSERT_TRUE(PlayerPrefs::Open(dir.path));
    const long counter = PlayerPrefs::GetInt("counter", -1);
    const long big = PayloadIndex(PlayerPrefs::GetString("big"));
    // The kill can fall between storing the counter and reporting it. With 7 as the last report
    // the counter may be 7 or 8, while 6 would mean a lost write.
    EXPECT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last reported " << last;
    // "big" is written before "counter", so it is at most one write ahead.
    EXPECT_TRUE(big == counter || big == counter + 1) << "big " << big << ", counter " << counter;
    PlayerPrefs::Close();
  }
}

}  // namespace
