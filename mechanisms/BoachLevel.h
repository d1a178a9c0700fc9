#pragma once
// A level label standing in the level: "Level 15". The number is the level's global one
// (theme × 30 + index in the theme + 1), read from the map it stands in.
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Map;
class Text;

class BoachLevel : public Component {
  RQ_COMPONENT(BoachLevel)

 public:
  Ref<Text> txt;  // default: the text on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("txt", &BoachLevel::txt);
  }

  // The global level number, 1-based; 0 without a map.
  int LevelNumber() const;
  // Fills the "{MAP_LEVEL}" placeholder of a translation built for the label.
  std::optional<std::string> TrainLocalize(std::string_view parameter) const;

  void Start() override;

 private:
  Ref<Map> map;
};
