/*
 * Reads JSON values into component fields through lists of type-erased field descriptions, keeps
 * the registry of component types and checks field rules. ReadFieldList matches each key to a
 * FieldInfo and calls its read function; the FieldTraits readers either convert the value or
 * report an error and leave the target as it was. FieldReader carries the path of the value being
 * read, so Push and Pop must stay paired around nested values. The FieldRules checks report
 * through their result instead, an empty text meaning that the value passes.
 */
#include "engine/content/ComponentType.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

// Gives "file: /path: message", with a lone "/" for a problem at the root of the file.
void FieldReader::Error(std::string_view message) {
  std::string where = CurrentPath();
  errors.push_back(file + ": " + (where.empty() ? "/" : where) + ": " + std::string(message));
}

std::string FieldReader::CurrentPath() const {
  std::string out;
  for (const auto& p : path) {
    out += '/';
    out += p;
  }
  return out;
}

// The current path is stored with the callback, because the reader will have moved on by the time
// it runs.
void FieldReader::Defer(std::function<void(FieldReader&, const ObjectLookup&)> resolve) {
  pending.push_back({path, std::move(resolve)});
}

// Runs the callbacks in the order they were deferred, each under its stored path so that its
// errors point at the right value, and then puts the reader's own path back.
void FieldReader::ResolveDeferred(const ObjectLookup& lookup) {
  auto saved = path;
  // The list is moved out first, since a callback may call Defer and growing the list would
  // invalidate the loop. Such additions wait for the next call.
  auto work = std::move(pending);
  pending.clear();
  for (auto& p : work) {
    path = p.path;
    p.resolve(*this, lookup);
  }
  path = std::move(saved);
}

std::string JsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Goes by the keys in the JSON, not by the field list, so a field that is not mentioned keeps its
// value, and one bad field does not stop the rest. `object` must really be of the type that
// `fields` describes, as nothing here can check the void pointer.
void ReadFieldList(const std::vector<FieldInfo>& fields, void* object, const Json& value, FieldReader& reader,
                   std::string_view typeName, const std::vector<std::string_view>& ignoredKeys) {
  if (!value.is_object()) {
    reader.Error("expected an object, got " + JsonTypeName(value));
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
    auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return fi.name == key; });
    // Pushed before the result of the search is looked at, so an unknown key and a failed read
    // both report the key in their path.
    reader.Push(key);
    if (f == fields.end()) {
      reader.Error("unknown field \"" + key + "\" of " + std::string(typeName));
    } else {
      f->read(object, it.value(), reader);
    }
    reader.Pop();
  }
}

void ApplyDefaults(const std::vector<FieldInfo>& fields, void* object) {
  for (const auto& f : fields)
    if (f.applyDefault) f.applyDefault(object);
}

// Unlike applyDefault, which may be left unset, `copy` is called without a test, so each field
// must provide it.
void CopyFieldList(const std::vector<FieldInfo>& fields, void* dst, const void* src, const CopyRemap& remap) {
  for (const auto& f : fields) f.copy(dst, src, remap);
}

void FieldTraits<bool>::Read(const Json& v, bool& out, FieldReader& r) {
  if (v.is_boolean()) out = v.get<bool>();
  else r.Error("expected a boolean, got " + JsonTypeName(v));
}

void FieldTraits<int>::Read(const Json& v, int& out, FieldReader& r) {
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      r.Error("integer out of range");
      return;
    }
    out = static_cast<int>(n);
  } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
             std::fabs(v.get<double>()) < 2e9) {
    // A float without a fraction is accepted, so 3.0 becomes 3 while 3.5 is refused. The 2e9 limit
    // lies below 2147483647, the largest 32-bit int, so the cast cannot overflow.
    out = static_cast<int>(v.get<double>());
  } else {
    r.Error("expected an integer, got " + JsonTypeName(v));
  }
}

// The range is tested in double, before narrowing. The result tells ReadNumbers whether to stop at
// this element.
bool ReadFloat(const Json& v, float& out, FieldReader& r, std::string_view what) {
  if (!v.is_number()) {
    r.Error("expected " + std::string(what) + ", got " + JsonTypeName(v));
    return false;
  }
  const double d = v.get<double>();
  // A value past the float range would turn into infinity in the game.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    r.Error("the number " + v.dump() + " does not fit a float field");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

void FieldTraits<float>::Read(const Json& v, float& out, FieldReader& r) { ReadFloat(v, out, r, "a number"); }

void FieldTraits<double>::Read(const Json& v, double& out, FieldReader& r) {
  if (!v.is_number()) r.Error("expected a number, got " + JsonTypeName(v));
  else if (!std::isfinite(v.get<double>())) r.Error("the number " + v.dump() + " is not finite");
  else out = v.get<double>();
}

void FieldTraits<std::string>::Read(const Json& v, std::string& out, FieldReader& r) {
  if (v.is_string()) out = v.get<std::string>();
  else r.Error("expected a string, got " + JsonTypeName(v));
}

namespace {
// Accepts an array of minCount to maxCount numbers or an object with keys x, y and z. An object
// may leave keys out, and `out` then keeps what it held, so the caller has to fill it beforehand.
// After a failure `out` may be half written and must not be used.
bool ReadNumbers(const Json& v, float* out, size_t minCount, size_t maxCount, FieldReader& r, const char* what) {
  if (v.is_array() && v.size() >= minCount && v.size() <= maxCount) {
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        r.Error(std::string("expected ") + what + " of numbers, element " + std::to_string(i) + " is " +
                JsonTypeName(v[i]));
        return false;
      }
      r.Push(i);
      const bool ok = ReadFloat(v[i], out[i], r, "a number");
      r.Pop();
      if (!ok) return false;
    }
    return true;
  }
  if (v.is_object()) {
    static const char* const kKeys[] = {"x", "y", "z"};
    for (auto it = v.begin(); it != v.end(); ++it) {
      // 3 stands for "not found". The search ends at maxCount, so "z" is an unknown key for a 2D
      // vector.
      size_t idx = 3;
      for (size_t k = 0; k < maxCount && k < 3; ++k)
        if (it.key() == kKeys[k]) idx = k;
      if (idx == 3) {
        r.Error("unknown key \"" + it.key() + "\" in " + what);
        return false;
      }
      if (!it.value().is_number()) {
        r.Error(std::string("expected a number for \"") + it.key() + "\", got " + JsonTypeName(it.value()));
        return false;
      }
      r.Push(it.key());
      const bool ok = ReadFloat(it.value(), out[idx], r, "a number");
      r.Pop();
      if (!ok) return false;
    }
    return true;
  }
  r.Error(std::string("expected ") + what + ", got " + JsonTypeName(v));
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldTraits<Vector2>::Read(const Json& v, Vector2& out, FieldReader& r) {
  // Starting from the current value makes partial input work: {"y": 5} read over (1, 2) gives (1,
  // 5).
  float n[2] = {out.x, out.y};
  if (ReadNumbers(v, n, 2, 2, r, "a 2D vector [x, y]")) out = {n[0], n[1]};
}

void FieldTraits<Vector3>::Read(const Json& v, Vector3& out, FieldReader& r) {
  float n[3] = {out.x, out.y, out.z};
  // Two numbers are enough here: [4, 5] sets x and y and leaves z as it was.
  if (ReadNumbers(v, n, 2, 3, r, "a vector [x, y, z]")) out = {n[0], n[1], n[2]};
}

void FieldTraits<Color>::Read(const Json& v, Color& out, FieldReader& r) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 255, so the six-digit form is opaque. The loop takes digits in pairs:
      // "#FF8000" gives 255, 128, 0.
      int bytes[4] = {0, 0, 0, 255};
      bool ok = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else bytes[i / 2] = hi * 16 + lo;
      }
      if (ok) {
        out = Color::FromRgba8(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                               static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
        return;
      }
    }
    r.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    return;
  }
  // Alpha is 1 here instead of the current value, so an array of three numbers also gives an
  // opaque colour.
  float n[4] = {out.r, out.g, out.b, 1.f};
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        r.Error("expected colour components as numbers");
        return;
      }
      const double c = v[i].get<double>();
      if (!(c >= 0.0 && c <= 1.0)) {
        r.Push(i);
        r.Error("colour channel " + v[i].dump() + " outside 0..1");
        r.Pop();
        return;
      }
      n[i] = static_cast<float>(c);
    }
    out = {n[0], n[1], n[2], n[3]};
    return;
  }
  r.Error("expected a colour, got " + JsonTypeName(v));
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

namespace {
// A function-local static is built on first use, so types can register from static initialisers in
// other source files, whatever order those run in. std::less<> allows lookup by string_view
// without building a string.
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
  return types;
}

// Types that lost a name clash. They are kept alive because Add has returned a reference to them,
// but Find and All do not see them.
std::vector<std::unique_ptr<ComponentType>>& Shadowed() {
  static std::vector<std::unique_ptr<ComponentType>> shadowed;
  return shadowed;
}

std::vector<std::string>& RegistryProblems() {
  static std::vector<std::string> problems;
  return problems;
}
}  // namespace

// The first type registered under a name keeps it; a later one is set aside and the clash
// recorded. `type` is dereferenced at once, so it must not be null.
const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  auto& types = Types();
  auto [it, inserted] = types.try_emplace(type->name, nullptr);
  if (inserted) {
    it->second = std::move(type);
    return *it->second;
  }
  // Static registration runs before the log can be configured: the problem is kept and
  // reported by whoever starts the game.
  RegistryProblems().push_back("component type \"" + type->name +
                               "\" is registered by two classes; rename one of them");
  // Has to follow the message above, which still reads the name through `type`.
  Shadowed().push_back(std::move(type));
  return *Shadowed().back();
}

const std::vector<std::string>& ComponentRegistry::Problems() { return RegistryProblems(); }

const ComponentType* ComponentRegistry::Find(std::string_view typeName) {
  auto& types = Types();
  auto it = types.find(typeName);
  return it == types.end() ? nullptr : it->second.get();
}

// The result is sorted by name, as the map is, and so does not depend on the order of
// registration.
std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [name, t] : Types()) out.push_back(t.get());
  return out;
}

// ---- field rules ------------------------------------------------------------------------

namespace FieldRules {

// NaN fails both comparisons and is therefore reported under either rule.
std::string Check(float value, FieldRule rule) {
  switch (rule) {
    case FieldRule::Positive: return value > 0.f ? "" : "must be greater than 0, got " + fmt::format("{}", value);
    case FieldRule::NonNegative: return value >= 0.f ? "" : "must not be negative, got " + fmt::format("{}", value);
    case FieldRule::Outline: break;
  }
  return "this field cannot carry that rule";
}

std::string Check(int value, FieldRule rule) { return Check(static_cast<float>(value), rule); }

std::string Check(Vector2 value, FieldRule rule) {
  // Tested up front, so that this message does not come back with "x " in front of it.
  if (rule == FieldRule::Outline) return "this field cannot carry that rule";
  if (std::string x = Check(value.x, rule); !x.empty()) return "x " + x;
  if (std::string y = Check(value.y, rule); !y.empty()) return "y " + y;
  return {};
}

namespace {
// Twice the signed area of the triangle o, a, b. The sign tells on which side of the line from o
// to a the point b lies, and 0 means all three are on one line.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}
// Only a bounding-box test, so `p` must already be known to lie on the line through `a` and `b`.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}
int Sign(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }
// Segments cross when the ends of each lie on opposite sides of the other. A sign of 0 puts an end
// on the other's line, and OnSegment then decides, which catches touching ends and overlap along
// one line.
bool SegmentsMeet(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2) {
  const int d1 = Sign(Cross(q1, q2, p1)), d2 = Sign(Cross(q1, q2, p2));
  const int d3 = Sign(Cross(p1, p2, q1)), d4 = Sign(Cross(p1, p2, q2));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(p1, q1, q2)) || (d2 == 0 && OnSegment(p2, q1, q2)) ||
         (d3 == 0 && OnSegment(q1, p1, p2)) || (d4 == 0 && OnSegment(q2, p1, p2));
}
// An outline with more corners than this is refused rather than checked: the check compares
// every pair of edges, and no authored shape comes near it.
constexpr size_t kMaxOutlinePoints = 4096;
}  // namespace

// Compares the edges of the closed outline in pairs; edge i runs from point i to the next, and the
// last one returns to point 0. For (0,0), (2,2), (2,0), (0,2), edges 0 and 2 meet at (1,1), giving
// edgeA = 0 and edgeB = 2. Both are written only when the result is true.
bool OutlineCrosses(const std::vector<Vector2>& pts, size_t& edgeA, size_t& edgeB) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a1 = pts[i], a2 = pts[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
      const Vector2 b1 = pts[j], b2 = pts[(j + 1) % n];
      if (neighbours) {
        // Edges sharing a corner meet there; they must not fold back over each other.
        const Vector2 shared = j == i + 1 ? a2 : a1;
        const Vector2 other = j == i + 1 ? b2 : b1;
        const Vector2 own = j == i + 1 ? a1 : a2;
        // On one line and pointing the same way from the corner means folding back: from (0,0) to
        // (2,0) and on to (1,0), the dot product is (-2) * (-1) = 2. Going straight on to (4,0)
        // gives -4 and is allowed.
        if (Cross(shared, own, other) == 0.0 &&
            ((static_cast<double>(own.x) - shared.x) * (other.x - shared.x) +
             (static_cast<double>(own.y) - shared.y) * (other.y - shared.y)) > 0.0) {
          edgeA = i;
          edgeB = j;
          return true;
        }
        continue;
      }
      if (SegmentsMeet(a1, a2, b1, b2)) {
        edgeA = i;
        edgeB = j;
        return true;
      }
    }
  }
  return false;
}

std::string Check(const std::vector<Vector2>& points, FieldRule rule) {
  if (rule != FieldRule::Outline) return "this field cannot carry that rule";
  if (points.empty()) return {};  // no outline: the component falls back to its own shape
  if (points.size() < 3) return "an outline needs at least 3 points, got " + std::to_string(points.size());
  // Tested before the pairs are compared, as 4096 points already make about 8.4 million of them.
  if (points.size() > kMaxOutlinePoints)
    return "an outline may have at most " + std::to_string(kMaxOutlinePoints) + " points, got " +
           std::to_string(points.size());
  size_t a = 0, b = 0;
  if (OutlineCrosses(points, a, b))
    return "the outline crosses itself: the edge from point " + std::to_string(a) + " meets the edge from point " +
           std::to_string(b);
  return {};
}

}  // namespace FieldRules
