// Cost of writing and reading the player record: the codec alone, and the whole save and
// load through the preference store on disk. The record carries 60 inventory stacks, more
// than a player who owns every ball and item ever holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/PlayerDataCodec.h"
#include "data/PlayerDataStore.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

PlayerData BigRecord() {
  PlayerData record;
  record.LstItem.clear();
  for (int i = 0; i < 60; ++i) record.LstItem.emplace_back(static_cast<ItemID>(i < 24 ? 100 + i : i), 1000 + i);
  record.LstTheme = {{Theme::GrassField, 30}, {Theme::Deep_Forest, 17}};
  record.Time_HeartStr = "12/23/2026 10:15:00 AM";
  record.DailyRewardSave.GetReward(3, {2026, 12, 23, 9, 0, 0});
  record.SpineSave.LasTimeSpineFree = "12/23/2026 9:30:00 AM";
  record.SpineSave.amountWheel = 57;
  return record;
}

// The preference store in a folder of its own, for the length of one benchmark.
class StoreOnDisk {
 public:
  StoreOnDisk() : dir(std::filesystem::temp_directory_path() / "rq_data_bench") {
    std::filesystem::remove_all(dir);
    PlayerPrefs::Open(dir);
  }
  ~StoreOnDisk() {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }

 private:
  std::filesystem::path dir;
};

void BM_EncodeRecord(benchmark::State& state) {
  const PlayerData record = BigRecord();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataCodec::Encode(record));
  state.counters["bytes"] = static_cast<double>(PlayerDataCodec::Encode(record).size());
}
BENCHMARK(BM_EncodeRecord);

void BM_DecodeRecord(benchmark::State& state) {
  const std::string text = PlayerDataCodec::Encode(BigRecord());
  const PlayerData fresh;
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataCodec::Decode(text, fresh));
}
BENCHMARK(BM_DecodeRecord);

void BM_SaveRecordToDisk(benchmark::State& state) {
  StoreOnDisk store;
  PlayerData record = BigRecord();
  for (auto _ : state) {
    ++record.SpineSave.amountWheel;  // a new text each time, as after a real change
    PlayerDataStore::Save(record);
  }
}
BENCHMARK(BM_SaveRecordToDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadRecordFromDisk(benchmark::State& state) {
  StoreOnDisk store;
  PlayerDataStore::Save(BigRecord());
  Log::SetEnabled(false);  // loading logs the whole text; the log's cost is not the store's
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataStore::Load({}));
  Log::SetEnabled(true);
}
BENCHMARK(BM_LoadRecordFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

