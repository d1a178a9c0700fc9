#pragma once
// The player's preference store: typed values under string keys, kept in an SQLite file
// (prefs.sqlite) in the data folder.
//
// Durability: every Set/Delete is committed at once (WAL journal, synchronous=FULL), so a
// value is on disk when the call returns; Save() only folds the journal back into the file
// and retries writes that failed earlier. A process killed in the middle of a write leaves
// the previous value readable.
//
// Before Open() (and after Close()) the store lives in memory only: tests and tools can use
// it without a data folder, and nothing of it reaches the disk. Open() starts from what the
// file holds; values set in memory before are dropped.
//
// Each value remembers its type. Reading a key with a getter of another type gives the
// default, as if the key were absent.
//
// If a write fails (disk full, file locked by another process for too long), the value is
// kept in memory, reads see it, and Save() / Close() / the next write try again.
#include <filesystem>
#include <string>
#include <vector>

enum class PrefType { None, String, Int, Float, Bool };

class PlayerPrefs {
 public:
  // Creates the folder if needed. False (and a logged error naming the file) when the folder
  // or the file cannot be used; the store then keeps working in memory and the file is left
  // untouched.
  static bool Open(const std::filesystem::path& dataDir);
  static void Close();
  // True while a file store is open (false in the in-memory mode).
  static bool IsOpen();
  // The database file of the open store (empty in memory).
  static std::filesystem::path FilePath();

  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue = false);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // True while some change has not reached the file (a write failed and waits for a retry).
  static bool HasUnsavedChanges();
  // Every key, in byte order.
  static std::vector<std::string> Keys();

  // For the support tool: the stored type, and the value written as text whatever its type
  // (ints in decimal, floats shortest round-trip, bools true/false). Empty text when absent.
  static PrefType TypeOf(const std::string& key);
  static std::string GetAsText(const std::string& key);
  static const char* TypeName(PrefType type);

  // How long a write waits for another process's lock before it counts as failed (default
  // 5000 ms); applies to stores opened afterwards.
  static void SetLockWaitForTests(int milliseconds);
};
