/*
 * Loads the catalogs and level lists during Init, works out how far play can go, and owns the
 * player record, which is loaded on first use and saved on focus loss and on quit. Record calls go
 * through PlayerData(), so `options` must be set before the first of them. Theme calls go through
 * GetLvlDataByTheme.
 */
#include "data/DataManager.h"

#include <algorithm>

#include "data/PlayerDataStore.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(DataManager)

void DataManager::Init() {
  World::Get().Services().Provide<IPlayerRecord>(this);
  if (EffectPool* pool = effectPool.Get()) pool->InitData(transform());
  LoadCatalogs(ContentLoader::Root());
}

// Returns nullptr without a pool or an effect name; a null direction picks the pool's overload
// that takes none.
GameObject* DataManager::ShowEffect(const EffectData& effect, Vector3 position, const Vector2* direction) {
  EffectPool* pool = effectPool.Get();
  if (!pool || effect.effectName.empty()) return nullptr;
  return direction ? pool->ShowEffect(effect, position, *direction) : pool->ShowEffect(effect, position);
}

// A problem in one catalog or theme does not stop the others from loading; all are gathered,
// logged and returned.
std::vector<std::string> DataManager::LoadCatalogs(const std::filesystem::path& contentRoot) {
  std::vector<std::string> problems = catalog.Load(contentRoot / "catalog");
  for (LevelsTheme* levels :
       {&lvl_GrassField, &Lvl_Deep_Forest, &Lvl_Undead_Graveyard, &Lvl_Dark_Dungeon, &Lvl_Ruin_City, &lvl_Factory}) {
    std::vector<std::string> found = levels->Load(contentRoot / "levels" / levels->Name());
    problems.insert(problems.end(), found.begin(), found.end());
  }
  for (const std::string& problem : problems) Log::Error(problem);
  // Play stops at the first level not built yet: "coming soon" shows there, rather than
  // a theme's first map standing in under the missing level's caption.
  if (declaredMaxLevel < 0) declaredMaxLevel = MaxLevel;
  const int frontier = FirstMissingLevel();
  // Taking the minimum with the declared value lets a later load raise the limit again: with 180
  // declared, finding 45 levels gives 45, and a reload that finds 60 gives 60.
  MaxLevel = std::min(declaredMaxLevel, frontier);
  Log::InfoF("DataManager: {} levels are built; level {} is coming soon", frontier, MaxLevel + 1);
  return problems;
}

// Global levels count from 0 with 30 to a theme, so level 65 is map 5 of theme 2. Passing false
// refuses a default map, which would hide the gap. With all six themes full the result is 180.
int DataManager::FirstMissingLevel() const {
  constexpr int kLevelsPerTheme = 30;
  for (int global = 0;; ++global) {
    const int theme = global / kLevelsPerTheme;
    if (theme > static_cast<int>(::Theme::Factory)) return global;
    if (!GetLvlDataByTheme(static_cast<::Theme>(theme)).GetMapByIndex(global % kLevelsPerTheme, false)) return global;
  }
}

::PlayerData& DataManager::PlayerData() {
  if (!playerData) {
    // The options are read only here, so changing them after the record is loaded does not affect
    // it.
    playerData = PlayerDataStore::Load(options);
    playerData->BindTurnData(&TurnData());
  }
  return *playerData;
}

TurnPlayData& DataManager::TurnData() {
  if (!turnData) turnData.emplace();
  return *turnData;
}

// Loads the record first if nothing has asked for it yet.
void DataManager::Save() { PlayerDataStore::Save(PlayerData()); }

void DataManager::OnApplicationFocus(bool hasFocus) {
  isFocus = hasFocus;
  if (!hasFocus) Save();
}

void DataManager::OnApplicationQuit() { Save(); }

const LevelsTheme& DataManager::GetLvlDataByTheme(::Theme theme) const {
  switch (theme) {
    case ::Theme::Deep_Forest:
      return Lvl_Deep_Forest;
    case ::Theme::Undead_Graveyard:
      return Lvl_Undead_Graveyard;
    case ::Theme::Dark_Dungeon:
      return Lvl_Dark_Dungeon;
    case ::Theme::Ruin_City:
      return Lvl_Ruin_City;
    case ::Theme::Factory:
      return lvl_Factory;
    // GrassField leaves the switch and shares the final return with values outside the enum, so a
    // list is returned for any input.
    case ::Theme::GrassField:
      break;
  }
  return lvl_GrassField;
}

const LevelsTheme::MapFile* DataManager::GetMap(int level, ::Theme theme, bool hasDefault) const {
  const LevelsTheme& levels = GetLvlDataByTheme(theme);
  Log::InfoF("MAPLEVELDATA: {}    {}", levels.Name(), level);
  return levels.GetMapByIndex(level, hasDefault);
}

void DataManager::Win(const Map& mapWin) { Win(mapWin.Theme(), mapWin.LevelMap()); }

void DataManager::Win(::Theme theme, int32_t levelMap) {
  PlayerData().Win(theme, levelMap, GetLvlDataByTheme(theme).AmountLevel());
}

::Theme DataManager::GetThemeCurreent() { return PlayerData().GetThemeCurreent(); }

ItemStack* DataManager::StackOf(ItemID id) { return &PlayerData().GetItemStackByID(id); }

ItemID DataManager::BallInUse() { return PlayerData().IndexBallUse(); }

// An empty result means the ball has no catalog entry.
std::optional<int32_t> DataManager::BallSkinOf(ItemID ball) const {
  const ItemData* entry = GetItemDataByID(ball);
  if (!entry) return std::nullopt;
  return entry->BallID;
}

void DataManager::OnDestroy() {
  // The object is registered twice, as IPlayerRecord by Init and under its own type by Singleton,
  // so both entries have to be withdrawn.
  World::Get().Services().Withdraw<IPlayerRecord>(this);
  Singleton::OnDestroy();
}
