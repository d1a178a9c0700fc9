#pragma once
// Small helpers of the game: protected flags kept per app, and network reachability.
#include <string>

class UtilGame {
 public:
  // The stored key of a flag: key + "_" + child + "_" + the app's package identifier.
  static std::string ComposeKey(const std::string& key, const std::string& child);

  // Stores the flag and has the preference store persist at once.
  static void SetDataBool(const std::string& key, bool value, const std::string& child);
  static bool GetDataBool(const std::string& key, bool defualt, const std::string& child);
  // The flag stored with child "none".
  static bool GetBool(const std::string& key, bool adefualt);

  static bool IsConnectionNetwork();
};
