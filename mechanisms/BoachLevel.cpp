/*
 * Writes the localized word and the level number into a text once, at Start, taking the number
 * from a Map on the direct parent; without that Map the text stays as authored.
 */
#include "mechanisms/BoachLevel.h"

#include <fmt/format.h>

#include "data/Map.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

RQ_REGISTER_COMPONENT(BoachLevel)

void BoachLevel::Start() {
  if (!txt) txt = GetComponent<Text>();
  const Transform* parent = transform()->parent();
  Map* found = parent ? parent->gameObject()->GetComponent<Map>() : nullptr;
  if (!found) return;
  map = found;
  if (Text* label = txt.Get()) label->SetText(fmt::format("{0} {1}", Localization::Get("level"), LevelNumber()));
}

int BoachLevel::LevelNumber() const {
  const Map* m = map.Get();
  if (!m) return 0;
  // A theme value of 2 with index 4 gives 2 * 30 + 4 + 1 = 65.
  return static_cast<int>(m->Theme()) * 30 + m->LevelMap() + 1;
}

std::optional<std::string> BoachLevel::TrainLocalize(std::string_view parameter) const {
  if (parameter != "MAP_LEVEL" || !map) return std::nullopt;
  return std::to_string(LevelNumber());
}
