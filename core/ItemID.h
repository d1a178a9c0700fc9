#pragma once
// Every item the player can hold or be given. The values are written into the saved record,
// so they never change; new items take new values.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

enum class ItemID : int32_t {
  None = 0,
  Coin = 1,
  Heart = 2,
  Free_Skin = 22,
  Free_Heart = 23,
  Free_Coins = 24,
  Ball_0 = 100,
  Ball_1 = 101,
  Ball_2 = 102,
  Ball_3 = 103,
  Ball_4 = 104,
  Ball_5 = 105,
  Ball_6 = 106,
  Ball_7 = 107,
  Ball_8 = 108,
  Ball_9 = 109,
  Ball_10 = 110,
  Ball_11 = 111,
  Ball_12 = 112,
  Ball_13 = 113,
  Ball_14 = 114,
  Ball_15 = 115,
  Ball_16 = 116,
  Ball_17 = 117,
  Ball_18 = 118,
  Ball_19 = 119,
  Ball_20 = 120,
  Ball_21 = 121,
  Ball_22 = 122,
  Ball_23 = 123,
  Random_All = 300,
  Random_Ball = 301,
};

// Ids from 300 to 400 are catalog-only entries (random rewards); they are never stored.
constexpr bool IsStorableItem(ItemID id) {
  return static_cast<int32_t>(id) < 300 || static_cast<int32_t>(id) > 400;
}

// The name written in code and content ("Coin", "Ball_7"), or nullptr for a value that has
// no name (saved records may still carry such values; they are kept as they are).
const char* ItemIDName(ItemID id);

// Content files may name items ("Ball_7") instead of giving their number; the content reader
// finds the names through this table.
template <class E>
struct EnumNames;
template <>
struct EnumNames<ItemID> {
  static const std::vector<std::pair<std::string_view, int>>* Get();
};
