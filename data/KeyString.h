#pragma once
// Names of preference entries. The stored key is the value's name, so renaming a value
// would orphan what players have saved.
#include <cstdint>

enum class KeyString : int32_t {
  PlayerData = 100,
};

// "PlayerData" for KeyString::PlayerData.
constexpr const char* KeyStringName(KeyString key) {
  switch (key) {
    case KeyString::PlayerData:
      return "PlayerData";
  }
  return "";
}
