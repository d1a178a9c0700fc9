#pragma once
// A bundle of rewards offered by the shop, the daily reward or the lucky wheel.
#include <span>
#include <string>
#include <vector>

#include "core/ItemStack.h"
#include "data/Price.h"

class Pack {
 public:
  Pack() = default;
  Pack(std::string iconName, std::string name, std::string text, std::vector<ItemStack> rewards, ::Price packPrice)
      : icon(std::move(iconName)),
        namePack(std::move(name)),
        description(std::move(text)),
        lstReward(std::move(rewards)),
        price(packPrice) {}

  const std::string& Icon() const { return icon; }
  // Localisation term of the pack's name.
  const std::string& NamePack() const { return namePack; }
  // Localisation term of the description (the daily calendar shows it as it stands).
  const std::string& Description() const { return description; }
  // Never empty in a loaded catalog.
  std::span<const ItemStack> LstReward() const { return lstReward; }
  const ::Price& Price() const { return price; }

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("icon", &Pack::icon);
    f.Add("namePack", &Pack::namePack);
    f.Add("description", &Pack::description);
    f.Add("lstReward", &Pack::lstReward);
    f.Add("price", &Pack::price);
  }

 private:
  std::string icon;
  std::string namePack;
  std::string description;
  std::vector<ItemStack> lstReward;
  ::Price price;
};
