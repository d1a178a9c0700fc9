#pragma once
// Preference values that a player cannot read or change by editing the preference file.
// Each value is stored under its own key as "RQO1:" + base64 of the value masked with a
// key stream, followed by a checksum that binds it to the key it was written under and to
// the store's secret. A value that cannot be read back as written (edited, truncated,
// copied from another key, written with another secret, or not written by this store)
// counts as absent.
//
// This keeps honest players honest; it is not encryption.
#include <optional>
#include <string>

class ObscuredPrefs {
 public:
  // The secret mixed into every value. It is a setting of the build (defaults to one derived
  // from the app identity) and is never written to the log.
  static void SetSecret(std::string secret);
  static void ResetSecret();

  // Values of another type than the one asked for count as absent.
  static void SetString(const std::string& key, const std::string& value);
  static std::optional<std::string> GetString(const std::string& key);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue);

  // True when a readable value of any type is stored under the key.
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);

  // The stored form of a value (for tests and the support tool).
  static std::string Encode(const std::string& key, const std::string& value);
  static std::optional<std::string> Decode(const std::string& key, const std::string& stored);
};
