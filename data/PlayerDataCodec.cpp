/*
 * Turns a player record into compact JSON text and back. Encode dumps the tree that ToJson builds;
 * Decode checks the nesting, parses, requires an object at the root and then lets one Reader
 * overwrite fields in a copy of the fresh record. The Reader writes into the result's own problem
 * list, so a bad field adds a line and reading goes on, while the three early failures return no
 * record. ToJson and Decode must use the same key names, or a saved field would come back fresh
 * without any report.
 */
#include "data/PlayerDataCodec.h"
#include "engine/content/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The library keeps signed and unsigned integers as separate types; both get the same words, since
// the difference means nothing to someone reading the report.
const char* KindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a fractional number";
    default:
      return "an unreadable value";
  }
}

// Walks one JSON object, reading the fields it has into a record and noting every field it
// cannot read.
class Reader {
 public:
  // Keeps a reference to the list, so the list must outlive the Reader.
  explicit Reader(std::vector<std::string>& problemList) : problems(problemList) {}

  void Problem(const std::string& path, const std::string& what) { problems.push_back(path + ": " + what); }

  // Writes to out only after every check has passed; a missing key returns silently and a refused
  // value leaves out as it was. A number written as 1.0 is a fractional number to the parser and
  // is refused.
  void Int(const Json& obj, const char* key, const std::string& path, int32_t& out, int32_t min = INT32_MIN,
           int32_t max = INT32_MAX) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const std::string where = path + "/" + key;
    int64_t value = 0;
    // This test must come first, because is_number_integer is true for unsigned numbers as well.
    // Comparing before the cast matters too: 18446744073709551615 would turn into -1 as an int64_t
    // and could pass the range check below.
    if (it->is_number_unsigned()) {
      const uint64_t u = it->get<uint64_t>();
      if (u > static_cast<uint64_t>(INT32_MAX)) {
        Problem(where, "integer out of range");
        return;
      }
      value = static_cast<int64_t>(u);
    } else if (it->is_number_integer()) {
      value = it->get<int64_t>();
    } else {
      Problem(where, std::string("expected an integer, got ") + KindOf(*it));
      return;
    }
    // The comparison is made in 64 bits, so the narrowing cast after it cannot change the value.
    // With a minimum of 0, a stored -1 is reported and not written.
    if (value < min || value > max) {
      Problem(where, "integer " + std::to_string(value) + " out of range " + std::to_string(min) + ".." +
                         std::to_string(max));
      return;
    }
    out = static_cast<int32_t>(value);
  }

  void Bool(const Json& obj, const char* key, const std::string& path, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_boolean()) {
      Problem(path + "/" + key, std::string("expected a boolean, got ") + KindOf(*it));
      return;
    }
    out = it->get<bool>();
  }

  void Time(const Json& obj, const char* key, const std::string& path, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const std::string where = path + "/" + key;
    if (!it->is_string()) {
      Problem(where, std::string("expected a date-time text, got ") + KindOf(*it));
      return;
    }
    const std::string& text = it->get_ref<const std::string&>();
    // Parsing serves only as a test. The text itself is stored, so saving again writes back the
    // same characters.
    if (!SaveTime::Parse(text)) {
      Problem(where, "unreadable date-time text (expected the form \"" + std::string(SaveTime::kNever) + "\")");
      return;
    }
    out = text;
  }

  // The object under `key`, or nullptr when absent or not an object (the latter reported).
  const Json* Object(const Json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_object()) {
      Problem(path + "/" + key, std::string("expected an object, got ") + KindOf(*it));
      return nullptr;
    }
    // The pointer leads into the parsed tree and is valid only while that tree lives unchanged.
    return &*it;
  }

  // Reads a present list element by element; an element that is not an object is dropped
  // and reported.
  template <class T, class ReadElement>
  void List(const Json& obj, const char* key, const std::string& path, std::vector<T>& out, ReadElement read) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const std::string where = path + "/" + key;
    if (!it->is_array()) {
      Problem(where, std::string("expected an array, got ") + KindOf(*it));
      return;
    }
    // Elements gather in a separate list, so a value that is not an array leaves the fresh list
    // whole. An empty array is accepted and does replace it.
    std::vector<T> list;
    list.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& element = (*it)[i];
      // Dropped elements still count, so the path gives the position in the stored array.
      const std::string at = where + "/" + std::to_string(i);
      if (!element.is_object()) {
        Problem(at, std::string("expected an object, got ") + KindOf(element));
        continue;
      }
      // Each element starts from default values, not from the fresh record. One with an unreadable
      // field is still added, with the default in that field and a problem noted.
      T value{};
      read(element, at, value);
      list.push_back(value);
    }
    out = std::move(list);
  }

 private:
  std::vector<std::string>& problems;
};

}  // namespace

OrderedJson PlayerDataCodec::ToJson(const PlayerData& r) {
  // The ordered type keeps keys in the order of insertion, so the order of these assignments is
  // the order of the stored text; plain json would sort them by name.
  OrderedJson j;
  j["IndexBall"] = r.IndexBall;
  OrderedJson items = OrderedJson::array();
  for (const ItemStack& s : r.LstItem)
    items.push_back(OrderedJson{{"ItemID", static_cast<int32_t>(s.ItemID)}, {"Amount", s.Amount}});
  j["LstItem"] = std::move(items);
  OrderedJson themes = OrderedJson::array();
  for (const ThemeSave& t : r.LstTheme) themes.push_back(OrderedJson{{"Theme", t.Theme}, {"Level", t.Level}});
  j["LstTheme"] = std::move(themes);
  j["Time_HeartStr"] = r.Time_HeartStr;
  j["DailyRewardSave"] = OrderedJson{{"TimeLastGeTReward", r.DailyRewardSave.TimeLastGeTReward},
                                     {"IndexReward", r.DailyRewardSave.IndexReward}};
  j["SettingSave"] = OrderedJson{{"OnMusic", r.SettingSave.OnMusic},
                                 {"OnSound", r.SettingSave.OnSound},
                                 {"OnVibration", r.SettingSave.OnVibration},
                                 {"Language", static_cast<int32_t>(r.SettingSave.Language)}};
  j["SpineSave"] =
      OrderedJson{{"LasTimeSpineFree", r.SpineSave.LasTimeSpineFree}, {"amountWheel", r.SpineSave.amountWheel}};
  j["HasRate"] = r.HasRate;
  j["TimeSeenLatest"] = r.SeenClock.TimeSeenLatest;
  return j;
}

// The -1 asks for a single line without indentation, and the false leaves characters beyond ASCII
// unescaped.
std::string PlayerDataCodec::Encode(const PlayerData& record) {
  // Texts the game writes are ASCII; should a field ever hold broken UTF-8, it is replaced
  // rather than failing the whole save.
  return ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PlayerDataCodec::IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

PlayerDataCodec::Result PlayerDataCodec::Decode(std::string_view text, const PlayerData& fresh) {
  Result result;
  // Runs before the parse, so no tree is built for a text that is too deep. A depth equal to
  // kMaxDepth still passes.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    result.problems.push_back("/: nested deeper than " + std::to_string(kMaxDepth) + " levels; not a record");
    return result;
  }
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Not only syntax errors: a number too large for a double ("1e999") is refused as well.
    result.problems.push_back(std::string("/: not JSON (") + e.what() + ")");
    return result;
  }
  if (!root.is_object()) {
    result.problems.push_back(std::string("/: expected an object, got ") + KindOf(root) + "; not a record");
    return result;
  }

  // Starting from a copy is what gives missing and refused fields their fresh values.
  PlayerData record = fresh;
  Reader read(result.problems);
  read.Int(root, "IndexBall", "", record.IndexBall);
  read.List(root, "LstItem", "", record.LstItem, [&](const Json& e, const std::string& at, ItemStack& s) {
    // Int needs an int32_t to write to, so the id passes through a local. A missing id becomes 0,
    // and whether an id may be held is not judged here but in PlayerDataCheck::Mend.
    int32_t id = 0;
    read.Int(e, "ItemID", at, id);
    s.ItemID = static_cast<ItemID>(id);
    read.Int(e, "Amount", at, s.Amount);
  });
  read.List(root, "LstTheme", "", record.LstTheme, [&](const Json& e, const std::string& at, ThemeSave& t) {
    read.Int(e, "Theme", at, t.Theme);
    read.Int(e, "Level", at, t.Level);
  });
  // Reached by a stored empty array and by one whose elements were all dropped. The noted problem
  // makes the result not clean, so PlayerDataStore::Load tries the last good copy first.
  if (record.LstTheme.empty()) {
    // Every screen that shows the current theme needs one; the first theme is always open.
    read.Problem("/LstTheme", "no theme unlocked; the first theme is restored");
    record.LstTheme.emplace_back(Theme::GrassField, 0);
  }
  read.Time(root, "Time_HeartStr", "", record.Time_HeartStr);
  if (const Json* daily = read.Object(root, "DailyRewardSave", "")) {
    read.Time(*daily, "TimeLastGeTReward", "/DailyRewardSave", record.DailyRewardSave.TimeLastGeTReward);
    read.Int(*daily, "IndexReward", "/DailyRewardSave", record.DailyRewardSave.IndexReward, 0,
             DailyRewardSave::kLastDay);
  }
  if (const Json* settings = read.Object(root, "SettingSave", "")) {
    read.Bool(*settings, "OnMusic", "/SettingSave", record.SettingSave.OnMusic);
    read.Bool(*settings, "OnSound", "/SettingSave", record.SettingSave.OnSound);
    read.Bool(*settings, "OnVibration", "/SettingSave", record.SettingSave.OnVibration);
    // Begins with the current language, so a missing or refused number casts back to the same
    // value. The upper bound is kLanguageCount - 1 because the numbers start at 0.
    int32_t language = static_cast<int32_t>(record.SettingSave.Language);
    read.Int(*settings, "Language", "/SettingSave", language, 0, kLanguageCount - 1);
    record.SettingSave.Language = static_cast<Language>(language);
  }
  if (const Json* spin = read.Object(root, "SpineSave", "")) {
    read.Time(*spin, "LasTimeSpineFree", "/SpineSave", record.SpineSave.LasTimeSpineFree);
    // No lower bound is given, so a negative count still reads as clean; Mend later sets it to 0
    // without the load falling back to an older copy.
    read.Int(*spin, "amountWheel", "/SpineSave", record.SpineSave.amountWheel);
  }
  read.Bool(root, "HasRate", "", record.HasRate);
  // Added later than the rest: a record without it has seen no time yet.
  read.Time(root, "TimeSeenLatest", "", record.SeenClock.TimeSeenLatest);
  // The record is handed over even when problems were noted, so callers must ask IsClean and not
  // just whether a record exists.
  result.record = std::move(record);
  return result;
}
