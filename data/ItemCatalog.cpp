/*
 * Turns five JSON files into the six lists of the catalog and gathers what is wrong with them as
 * text. Load opens the files, then ReadList fills a value from each element and hands it to a
 * check; an element is kept only if neither step added an error. Each file has one FieldReader,
 * whose path must be pushed and popped in pairs so that later errors name the right place. The
 * three item lists share one set of ids, so the order in which they are read decides which
 * duplicate is kept.
 */
#include "data/ItemCatalog.h"

#include <functional>
#include <optional>
#include <set>

#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"

namespace {

enum class ItemKind { Consumable, Ball, Random };

// The range includes both ends, 100 and 200. An id inside it that has no name still fails in
// CheckItemId.
bool IsBallId(ItemID id) { return static_cast<int>(id) >= 100 && static_cast<int>(id) <= 200; }
bool IsRandomId(ItemID id) { return !IsStorableItem(id); }

// An empty result means the reason is already in `problems`, so the caller has nothing more to
// report.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
  Json root;
  std::string error;
  if (!ContentLoader::ReadJsonFile(file, root, error)) {
    problems.push_back(error);
    return std::nullopt;
  }
  return root;
}

// The checks that field reading alone cannot make.
void CheckItemId(ItemID id, FieldReader& r) {
  if (!ItemIDName(id)) r.Error("unknown item id " + std::to_string(static_cast<int>(id)));
}

// Every path pushed here is popped again before returning, so the caller's path is unchanged.
void CheckPrice(const Price& price, FieldReader& r) {
  r.Push("price");
  switch (price.Type()) {
    case Price::PriceType::Item:
      r.Push("itemStackPrice");
      // Zero passes: an item price of 0 is accepted, -1 is not.
      if (price.ItemStackPrice().Amount < 0) r.Error("a price cannot be negative");
      // The name is looked up only for an id that passes this test, so one bad id gives one error
      // and not two.
      if (!IsStorableItem(price.ItemStackPrice().ItemID) || price.ItemStackPrice().ItemID == ItemID::None)
        r.Error("an item price must name an item the player can hold");
      else
        CheckItemId(price.ItemStackPrice().ItemID, r);
      r.Pop();
      break;
    // The item stack is not looked at for these types, so whatever it holds raises no error.
    case Price::PriceType::ADS:
    case Price::PriceType::Spin:
    case Price::PriceType::Daily:
      break;
    default:
      r.Push("type");
      r.Error("unknown price type " + std::to_string(static_cast<int>(price.Type())));
      r.Pop();
  }
  r.Pop();
}

// Reads the array under `key` element by element; an element with any problem is left out.
template <class T>
void ReadList(const Json& root, const char* key, FieldReader& r, std::vector<T>& out,
              const std::function<void(const Json&, const T&, FieldReader&)>& check) {
  // Cleared before the first early return, so a missing or mistyped list leaves `out` empty.
  out.clear();
  auto it = root.find(key);
  if (it == root.end()) {
    r.Error(std::string("missing list \"") + key + "\"");
    return;
  }
  r.Push(key);
  if (!it->is_array()) {
    r.Error("expected an array, got " + JsonTypeName(*it));
    r.Pop();
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& element = (*it)[i];
    r.Push(i);
    // The error count marks where this element starts. With 3 errors so far, a bad field makes it
    // 4, and both the check and the push_back below are skipped; the next element starts again
    // from 4.
    const size_t before = r.Errors().size();
    T value;
    ReadFieldList(RecordFields<T>(), &value, element, r, key);
    if (r.Errors().size() == before) check(element, value, r);
    if (r.Errors().size() == before) out.push_back(std::move(value));
    r.Pop();
  }
  r.Pop();
}

// An unknown key is only reported; the lists that are known still load from the same file.
void CheckNoOtherKeys(const Json& root, std::initializer_list<const char*> keys, FieldReader& r) {
  if (!root.is_object()) {
    r.Error("expected an object, got " + JsonTypeName(root));
    return;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) {
      r.Push(it.key());
      r.Error("unknown list \"" + it.key() + "\"");
      r.Pop();
    }
  }
}

// The returned check keeps a reference to `seen`, so the set must outlive it. An id is inserted
// only when the entry has no error, because the condition stops before the insert otherwise.
std::function<void(const Json&, const ItemData&, FieldReader&)> ItemCheck(ItemKind kind, std::set<int>& seen) {
  return [kind, &seen](const Json& element, const ItemData& item, FieldReader& r) {
    const size_t before = r.Errors().size();
    // The raw element is asked, since the filled value cannot tell an absent id from the default
    // one.
    if (!element.contains("itemID")) {
      r.Error("missing field \"itemID\"");
      return;
    }
    r.Push("itemID");
    const ItemID id = item.ItemID();
    CheckItemId(id, r);
    if (kind == ItemKind::Ball && !IsBallId(id)) r.Error("the ball list holds only balls (Ball_0 ... Ball_23)");
    if (kind == ItemKind::Random && !IsRandomId(id)) r.Error("the random list holds only random entries");
    if (kind == ItemKind::Consumable && (IsBallId(id) || IsRandomId(id)))
      r.Error("balls and random entries belong to their own lists");
    r.Pop();
    if (kind == ItemKind::Ball) {
      if (!element.contains("price")) r.Error("missing field \"price\"");
      if (item.ItemName().empty()) r.Error("a ball needs an \"itemName\"");
      // Zero is a valid skin number and also the default, so a ball without "BallID" passes.
      if (item.BallID < 0) {
        r.Push("BallID");
        r.Error("a skin number cannot be negative");
        r.Pop();
      }
    }
    if (element.contains("price")) CheckPrice(item.Price(), r);
    // Only an entry that is kept claims its id, so a later good entry is not called a duplicate
    // of a rejected one.
    if (r.Errors().size() == before && !seen.insert(static_cast<int>(id)).second) {
      r.Push("itemID");
      r.Error("the item is already in the catalog");
      r.Pop();
    }
  };
}

void PackCheck(const Json& element, const Pack& pack, FieldReader& r) {
  if (!element.contains("price")) r.Error("missing field \"price\"");
  if (pack.LstReward().empty()) {
    r.Push("lstReward");
    r.Error("a pack needs at least one reward");
    r.Pop();
  }
  // The pushes are nested, so an error reads as lstReward, then the index, then the field, and two
  // pops at the end undo the first two.
  for (size_t i = 0; i < pack.LstReward().size(); ++i) {
    r.Push("lstReward");
    r.Push(i);
    const ItemStack& reward = pack.LstReward()[i];
    r.Push("ItemID");
    CheckItemId(reward.ItemID, r);
    if (reward.ItemID == ItemID::None) r.Error("a reward must name an item");
    r.Pop();
    // Unlike a price, a reward of 0 is refused.
    if (reward.Amount <= 0) {
      r.Push("Amount");
      r.Error("a reward must give a positive amount");
      r.Pop();
    }
    r.Pop();
    r.Pop();
  }
  if (element.contains("price")) CheckPrice(pack.Price(), r);
}

// Counts the packs that were kept, not those in the file. Seven daily packs with one rejected
// leave 6, so the bad pack and the short count are both reported; the 6 stay in the list.
void CheckCount(const std::vector<Pack>& packs, size_t expected, const char* what, FieldReader& r) {
  if (packs.size() != expected)
    r.Error(std::string(what) + " needs " + std::to_string(expected) + " packs, the catalog has " +
            std::to_string(packs.size()));
}

}  // namespace

std::vector<std::string> ItemCatalog::Load(const std::filesystem::path& dir) {
  struct File {
    FieldReader reader;
    std::optional<Json> root;  // set only when the file holds a JSON object
  };
  std::vector<std::string> problems;
  auto open = [&](const char* name, std::initializer_list<const char*> keys) {
    const std::filesystem::path path = dir / name;
    File file{FieldReader(path.string()), ReadJsonFile(path, problems)};
    if (file.root) {
      CheckNoOtherKeys(*file.root, keys, file.reader);
      // The wrong root type has just been reported. Dropping the root keeps ReadList from adding a
      // "missing list" error for the same cause.
      if (!file.root->is_object()) file.root.reset();
    }
    return file;
  };
  File items = open("items.json", {"lstConsum", "lstRandom"});
  File balls = open("balls.json", {"lstball"});
  File shop = open("shop.json", {"lstPackShop"});
  File daily = open("daily.json", {"lstPackDailyReward"});
  File wheel = open("wheel.json", {"lstWheelReward"});

  // Read in lookup order, so that a duplicate is reported on the entry the lookup never finds.
  std::set<int> seen;
  // All lists are emptied here because a file that failed to open skips its ReadList, and the
  // entries of an earlier Load would otherwise remain.
  lstConsum.clear();
  lstball.clear();
  lstRandom.clear();
  lstPackShop.clear();
  lstPackDailyReward.clear();
  lstWheelReward.clear();
  if (items.root) ReadList<ItemData>(*items.root, "lstConsum", items.reader, lstConsum, ItemCheck(ItemKind::Consumable, seen));
  if (balls.root) ReadList<ItemData>(*balls.root, "lstball", balls.reader, lstball, ItemCheck(ItemKind::Ball, seen));
  if (items.root) ReadList<ItemData>(*items.root, "lstRandom", items.reader, lstRandom, ItemCheck(ItemKind::Random, seen));
  if (shop.root) ReadList<Pack>(*shop.root, "lstPackShop", shop.reader, lstPackShop, PackCheck);
  if (daily.root) {
    ReadList<Pack>(*daily.root, "lstPackDailyReward", daily.reader, lstPackDailyReward, PackCheck);
    // Runs only when the file gave an object, so an unreadable file is not also reported as having
    // 0 packs.
    CheckCount(lstPackDailyReward, kDailyPackCount, "the daily reward calendar", daily.reader);
  }
  if (wheel.root) {
    ReadList<Pack>(*wheel.root, "lstWheelReward", wheel.reader, lstWheelReward, PackCheck);
    CheckCount(lstWheelReward, kWheelSlotCount, "the lucky wheel", wheel.reader);
  }
  // Files that could not be read come first in the result, followed by the content errors file by
  // file.
  for (const File* file : {&items, &balls, &shop, &daily, &wheel})
    problems.insert(problems.end(), file->reader.Errors().begin(), file->reader.Errors().end());
  return problems;
}

// The pointer leads into one of the lists, so it must not be kept across another Load.
const ItemData* ItemCatalog::GetItemDataByID(ItemID id) const {
  for (const auto* list : {&lstConsum, &lstball, &lstRandom})
    for (const ItemData& item : *list)
      if (item.ItemID() == id) return &item;
  return nullptr;
}
