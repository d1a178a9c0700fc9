#pragma once
// Owner of the player's record, the run's data, the six level catalogs and the item catalog.
// It lives on an object that survives scene changes; everything reaches the record through
// DataManager::Instance()->PlayerData().
//
// The record is loaded on first access and written when the game loses focus and when it
// quits; the app calls OnApplicationFocus / OnApplicationQuit (and a headless run calls
// Save() at its end). Between those moments changes live in memory only.
#include <array>
#include <filesystem>
#include <optional>
#include <span>

#include "core/EffectPool.h"
#include "core/IPlayerRecord.h"
#include "core/Singleton.h"
#include "data/ItemCatalog.h"
#include "data/LevelsTheme.h"
#include "data/Map.h"
#include "data/PlayerData.h"
#include "core/RecordOptions.h"
#include "core/Theme.h"
#include "data/TurnPlayData.h"
#include "engine/content/ComponentType.h"

class DataManager : public Singleton<DataManager>, public IPlayerRecord {
  RQ_COMPONENT(DataManager)

 public:
  // The highest theme the game may advance into.
  ::Theme MaxTheme = ::Theme::Deep_Forest;
  // The global index of the first level not yet available ("coming soon"); lowered to the
  // first level the catalogs do not have when they load.
  int32_t MaxLevel = 46;
  // The shared effects, usually on the same managers object.
  Ref<EffectPool> effectPool;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("MaxTheme", &DataManager::MaxTheme);
    f.Add("MaxLevel", &DataManager::MaxLevel);
    f.Add("effectPool", &DataManager::effectPool);
  }

  // Sets up the effect pool under this object and loads the catalogs from the content folder.
  void Init() override;
  // Shows an effect of the pool's catalog at `position` (its up axis along `direction` when
  // given); nothing for an empty entry or without a pool.
  GameObject* ShowEffect(const EffectData& effect, Vector3 position, const Vector2* direction = nullptr);
  // Replaces the catalogs with those of `contentRoot` (catalog/ and levels/<theme>/); every
  // problem is logged. Returns the problems.
  std::vector<std::string> LoadCatalogs(const std::filesystem::path& contentRoot);

  // How a record starts (set by the root configuration before the record is first used).
  void SetRecordOptions(RecordOptions recordOptions) override { options = std::move(recordOptions); }
  const RecordOptions& GetRecordOptions() const { return options; }

  // The record, loaded or created on first access.
  ::PlayerData& PlayerData();
  bool IsRecordLoaded() const override { return playerData.has_value(); }

  // The record as core's pages and helpers see it (in the world's services from Init).
  const ItemData* ItemDataOf(ItemID id) const override { return GetItemDataByID(id); }
  ItemStack* StackOf(ItemID id) override;
  bool Holds(const ItemStack& stack) override { return PlayerData().EnoughItem(stack); }
  ItemID BallInUse() override;
  std::optional<int32_t> BallSkinOf(ItemID ball) const override;
  void OnDestroy() override;
  TurnPlayData& TurnData();

  // Writes the whole record, replacing the stored one (a record nothing has used yet is
  // loaded or created first).
  void Save();
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationQuit();
  bool IsFocus() const { return isFocus; }

  // Any value outside the six themes gives the grass-field catalog.
  const LevelsTheme& GetLvlDataByTheme(::Theme theme) const;
  const LevelsTheme& Lvl_GrassField() const { return lvl_GrassField; }
  const LevelsTheme::MapFile* GetMap(int level, ::Theme theme, bool hasDefault) const;
  // The global index of the first level no catalog has.
  int FirstMissingLevel() const;

 private:
  int32_t declaredMaxLevel = -1;  // MaxLevel as the content set it, before the catalogs loaded

 public:
  // Records the win of a played map in its theme's progress.
  void Win(const Map& mapWin);
  void Win(::Theme theme, int32_t levelMap);
  ::Theme GetThemeCurreent();

  const ItemData* GetItemDataByID(ItemID ID) const { return catalog.GetItemDataByID(ID); }
  const ItemCatalog& Catalog() const { return catalog; }
  std::span<const ItemData> LstBall() const { return catalog.LstBall(); }
  std::span<const Pack> LstPackShop() const { return catalog.LstPackShop(); }
  std::span<const Pack> LstPackDaily() const { return catalog.LstPackDaily(); }
  std::span<const Pack> LstWheelReward() const { return catalog.LstWheelReward(); }

 private:
  LevelsTheme lvl_GrassField{"GrassField", ::Theme::GrassField};
  LevelsTheme Lvl_Deep_Forest{"Deep_Forest", ::Theme::Deep_Forest};
  LevelsTheme Lvl_Dark_Dungeon{"Dark_Dungeon", ::Theme::Dark_Dungeon};
  LevelsTheme Lvl_Undead_Graveyard{"Undead_Graveyard", ::Theme::Undead_Graveyard};
  LevelsTheme Lvl_Ruin_City{"Ruin_City", ::Theme::Ruin_City};
  LevelsTheme lvl_Factory{"Factory", ::Theme::Factory};
  ItemCatalog catalog;
  std::optional<::PlayerData> playerData;
  std::optional<TurnPlayData> turnData;
  bool isFocus = true;
  RecordOptions options;
};
