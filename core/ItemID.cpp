/*
 * Ties item ids to their text names through one table, built on first use. ItemIDName scans it by
 * number; EnumNames hands out the whole table.
 */
#include "core/ItemID.h"

#include <string>

namespace {

const std::vector<std::pair<std::string_view, int>>& Names() {
  static const std::vector<std::pair<std::string_view, int>> names = [] {
    std::vector<std::pair<std::string_view, int>> v{
        {"None", 0}, {"Coin", 1}, {"Heart", 2}, {"Free_Skin", 22}, {"Free_Heart", 23}, {"Free_Coins", 24},
    };
    // Built once; the texts live as long as the table.
    static const std::vector<std::string> ballNames = [] {
      std::vector<std::string> b;
      for (int n = 0; n < 24; ++n) b.push_back("Ball_" + std::to_string(n));
      return b;
    }();
    // Ball_0 gets 100, Ball_23 gets 123. The views point into ballNames, so its strings must stay
    // put.
    for (int n = 0; n < 24; ++n) v.emplace_back(ballNames[n], 100 + n);
    v.emplace_back("Random_All", 300);
    v.emplace_back("Random_Ball", 301);
    return v;
  }();
  return names;
}

}  // namespace

const char* ItemIDName(ItemID id) {
  for (const auto& [name, value] : Names())
    if (value == static_cast<int>(id)) return name.data();
  return nullptr;
}

const std::vector<std::pair<std::string_view, int>>* EnumNames<ItemID>::Get() { return &Names(); }
