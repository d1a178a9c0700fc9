/*
 * Stores flags through ObscuredPrefs under composed keys and passes the network question to the
 * platform layer.
 */
#include "core/UtilGame.h"

#include "core/ObscuredPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

std::string UtilGame::ComposeKey(const std::string& key, const std::string& child) {
  // Key "KEY_INSTALL_" with child "none" gives "KEY_INSTALL__none_" plus the package identifier.
  // Changing any part makes flags stored earlier unreachable.
  return key + "_" + child + "_" + Platform::PackageId();
}

void UtilGame::SetDataBool(const std::string& key, bool value, const std::string& child) {
  ObscuredPrefs::SetBool(ComposeKey(key, child), value);
  PlayerPrefs::Save();
}

bool UtilGame::GetDataBool(const std::string& key, bool defualt, const std::string& child) {
  return ObscuredPrefs::GetBool(ComposeKey(key, child), defualt);
}

bool UtilGame::GetBool(const std::string& key, bool adefualt) { return GetDataBool(key, adefualt, "none"); }

bool UtilGame::IsConnectionNetwork() { return Platform::IsNetworkReachable(); }
