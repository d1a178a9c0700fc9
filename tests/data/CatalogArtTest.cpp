// Every picture the shipped catalog names (item, ball, pack, daily and wheel icons) is a
// picture of the game's art: a name without one draws nothing where the reward should be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/render/ArtLibrary.h"

namespace {

namespace fs = std::filesystem;

struct Named {
  std::string where;  // file and JSON path
  std::string picture;
};

void CollectIcons(const nlohmann::json& j, const std::string& at, std::vector<Named>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string path = at + "/" + it.key();
      if (it.key() == "icon" && it.value().is_string())
        out.push_back({path, it.value().get<std::string>()});
      else
        CollectIcons(it.value(), path, out);
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) CollectIcons(j[i], at + "/" + std::to_string(i), out);
  }
}

TEST(CatalogArtTest, EveryIconTheCatalogNamesIsAPictureOfTheGame) {
  std::vector<Named> icons;
  const fs::path dir = ContentLoader::Root() / "catalog";
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << entry.path();
    CollectIcons(j, "catalog/" + entry.path().filename().string() + ":", icons);
  }
  ASSERT_GT(icons.size(), 24u) << "the balls alone have 24 icons";
  for (const Named& icon : icons) {
    EXPECT_FALSE(icon.picture.empty()) << icon.where;
    EXPECT_TRUE(ArtLibrary::Exists(icon.picture)) << icon.where << ": no picture \"" << icon.picture << "\" in content/art";
  }
}

}  // namespace
