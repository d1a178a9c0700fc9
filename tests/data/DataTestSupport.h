#pragma once
// Helpers shared by the tests of the player record and catalogs.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"

namespace datatest {

inline std::filesystem::path Fixtures() { return std::filesystem::path(RQ_SOURCE_DIR) / "tests/data/fixtures"; }
inline std::filesystem::path ShippedContent() { return std::filesystem::path(RQ_SOURCE_DIR) / "content"; }

// Records every inventory change and ball choice announced on the bus while it exists.
class BusRecorder {
 public:
  BusRecorder() {
    EventDispatcher::AddListener(ItemCallback());
    EventDispatcher::AddListener(BallCallback());
  }
  ~BusRecorder() {
    EventDispatcher::RemoveListener(ItemCallback());
    EventDispatcher::RemoveListener(BallCallback());
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  // (id, change) of every EventItemChange, in order.
  std::vector<std::pair<int, int>> items;
  int ballChanges = 0;

 private:
  EventCallback<EventStruct::EventItemChange> ItemCallback() {
    return EventCallback<EventStruct::EventItemChange>(this, [this](const EventStruct::EventItemChange& e) {
      items.emplace_back(static_cast<int>(e.ItemID), e.Change);
    });
  }
  EventCallback<EventStruct::ChangeBall> BallCallback() {
    return EventCallback<EventStruct::ChangeBall>(this, [this](const EventStruct::ChangeBall&) { ++ballChanges; });
  }
};

}  // namespace datatest
