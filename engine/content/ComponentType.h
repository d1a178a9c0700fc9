#pragma once
// Content fields of components: each class lists its fields once, and the same list serves
// loading from JSON, copying for Instantiate and re-pointing references inside a copy.
//
//   class CoinCS : public Component {
//     RQ_COMPONENT(CoinCS)
//    public:
//     float speed = 2.f;                 // default from the initialiser...
//     int value;                         // ...or given in the list
//     Ref<GameObject> target;            // "target": "Path/From/File/Root"
//     template <class F> static void DeclareFields(F& f) {
//       f.Add("speed", &CoinCS::speed);
//       f.Add("value", &CoinCS::value, 1);
//       f.Add("target", &CoinCS::target);
//     }
//   };
//   RQ_REGISTER_COMPONENT(CoinCS)        // in CoinCS.cpp
//
// A derived class calls its base's DeclareFields first. Plain records used as field values
// (a struct with the same static DeclareFields) are read as JSON objects.
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

using Json = nlohmann::json;

// Maps objects and components of a copied tree to their copies.
using CopyRemap = std::unordered_map<const Object*, Object*>;

// Reads JSON values into fields, collecting every problem with where it was found.
class FieldReader {
 public:
  // Resolves an object path of the content file being read ("Elevator/Top"); nullptr when absent.
  using ObjectLookup = std::function<GameObject*(std::string_view path)>;

  explicit FieldReader(std::string fileName) : file(std::move(fileName)) {}

  void Error(std::string_view message);
  const std::vector<std::string>& Errors() const { return errors; }
  size_t ErrorCount() const { return errors.size(); }
  // An error of another file (a prefab this one uses), already in "file: path: what" form.
  void AddReported(std::string line) { errors.push_back(std::move(line)); }
  const std::string& File() const { return file; }

  // JSON path of the value being read, e.g. "/children/2/components/0/speed".
  std::string CurrentPath() const;
  void Push(std::string_view segment) { path.emplace_back(segment); }
  void Push(size_t index) { path.emplace_back(std::to_string(index)); }
  void Pop() { path.pop_back(); }

  // References are resolved once the whole tree exists.
  void Defer(std::function<void(FieldReader&, const ObjectLookup&)> resolve);
  void ResolveDeferred(const ObjectLookup& lookup);

  // Where a deferred resolution reports its error.
  void SetPath(std::vector<std::string> p) { path = std::move(p); }
  const std::vector<std::string>& PathSegments() const { return path; }

 private:
  std::string file;
  std::vector<std::string> path;
  std::vector<std::string> errors;
  struct Pending {
    std::vector<std::string> path;
    std::function<void(FieldReader&, const ObjectLookup&)> resolve;
  };
  std::vector<Pending> pending;
};

// What a field's value must be beyond its type (see Fields::Positive and the others).
enum class FieldRule { Positive, NonNegative, Outline };

// Checks a value against a rule; an empty text when it holds. Only the field types a rule
// makes sense for have one; any other type says the rule does not apply.
namespace FieldRules {
std::string Check(float value, FieldRule rule);
std::string Check(int value, FieldRule rule);
std::string Check(Vector2 value, FieldRule rule);
std::string Check(const std::vector<Vector2>& points, FieldRule rule);
template <class M>
std::string Check(const M&, FieldRule) {
  return "this field cannot carry that rule";
}
// True when two edges of the closed outline cross or touch away from their shared corner.
bool OutlineCrosses(const std::vector<Vector2>& points, size_t& edgeA, size_t& edgeB);
}  // namespace FieldRules

struct FieldInfo {
  std::string name;
  // `object` points at the declaring class (already cast from Component*).
  std::function<void(void* object, const Json& value, FieldReader& reader)> read;
  std::function<void(void* dst, const void* src, const CopyRemap& remap)> copy;
  std::function<void(void* object)> applyDefault;  // empty when the initialiser is the default
  // Wraps `read` so that a value breaking the rule is refused (typed on the field).
  std::function<void(FieldInfo& self, FieldRule rule)> addRule;
};

// Names for enum values in content ("Left" as well as 3). Specialise with RQ_ENUM_NAMES.
template <class E>
struct EnumNames {
  static const std::vector<std::pair<std::string_view, int>>* Get() { return nullptr; }
};
#define RQ_ENUM_NAMES(E, ...)                                                        \
  template <>                                                                        \
  struct EnumNames<E> {                                                              \
    static const std::vector<std::pair<std::string_view, int>>* Get() {              \
      static const std::vector<std::pair<std::string_view, int>> names{__VA_ARGS__}; \
      return &names;                                                                 \
    }                                                                                \
  };

template <class T>
struct FieldTraits;

template <class T>
class Fields {
 public:
  explicit Fields(std::vector<FieldInfo>& target) : out(target) {}

  template <class M, class C>
    requires std::is_base_of_v<C, T>
  Fields& Add(const char* fieldName, M C::*member) {
    M T::*m = member;
    FieldInfo f;
    f.name = fieldName;
    f.read = [m](void* obj, const Json& value, FieldReader& reader) {
      FieldTraits<M>::Read(value, static_cast<T*>(obj)->*m, reader);
    };
    f.copy = [m](void* dst, const void* src, const CopyRemap& remap) {
      FieldTraits<M>::Copy(static_cast<T*>(dst)->*m, static_cast<const T*>(src)->*m, remap);
    };
    f.addRule = [m](FieldInfo& self, FieldRule rule) {
      self.read = [m, rule, inner = std::move(self.read)](void* obj, const Json& value, FieldReader& reader) {
        M& field = static_cast<T*>(obj)->*m;
        M before = field;
        const size_t errors = reader.ErrorCount();
        inner(obj, value, reader);
        if (reader.ErrorCount() != errors) return;
        if (std::string why = FieldRules::Check(field, rule); !why.empty()) {
          field = std::move(before);
          reader.Error(why);
        }
      };
    };
    out.push_back(std::move(f));
    return *this;
  }
  template <class M, class C, class D>
    requires std::is_base_of_v<C, T>
  Fields& Add(const char* fieldName, M C::*member, D defaultValue) {
    Add(fieldName, member);
    M T::*m = member;
    out.back().applyDefault = [m, defaultValue](void* obj) { static_cast<T*>(obj)->*m = static_cast<M>(defaultValue); };
    return *this;
  }

  // Rules for the field just added. A refused value leaves the field as it was.
  // Radii and sizes: above zero (each component of a vector).
  Fields& Positive() { return Rule(FieldRule::Positive); }
  Fields& NonNegative() { return Rule(FieldRule::NonNegative); }
  // A closed outline: at least three points and no two edges crossing.
  Fields& Outline() { return Rule(FieldRule::Outline); }

 private:
  Fields& Rule(FieldRule rule);
  std::vector<FieldInfo>& out;
};

template <class T>
Fields<T>& Fields<T>::Rule(FieldRule rule) {
  FieldInfo& f = out.back();
  f.addRule(f, rule);
  return *this;
}

template <class T>
concept HasDeclareFields = requires(Fields<T>& f) { T::DeclareFields(f); };

// Field list of a plain record type, built once.
template <class T>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> v;
    Fields<T> f(v);
    T::DeclareFields(f);
    return v;
  }();
  return fields;
}

// Reads a JSON object into the fields of a list; unknown keys are errors.
void ReadFieldList(const std::vector<FieldInfo>& fields, void* object, const Json& value, FieldReader& reader,
                   std::string_view typeName, const std::vector<std::string_view>& ignoredKeys = {});
void ApplyDefaults(const std::vector<FieldInfo>& fields, void* object);
void CopyFieldList(const std::vector<FieldInfo>& fields, void* dst, const void* src, const CopyRemap& remap);

std::string JsonTypeName(const Json& value);
// A JSON number that fits a float (finite, within range); otherwise an error and false.
bool ReadFloat(const Json& value, float& out, FieldReader& reader, std::string_view what = "a number");

// ---- traits of the field types content may use ---------------------------------------

template <>
struct FieldTraits<bool> {
  static void Read(const Json& v, bool& out, FieldReader& r);
  static void Copy(bool& d, const bool& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<int> {
  static void Read(const Json& v, int& out, FieldReader& r);
  static void Copy(int& d, const int& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<float> {
  static void Read(const Json& v, float& out, FieldReader& r);
  static void Copy(float& d, const float& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<double> {
  static void Read(const Json& v, double& out, FieldReader& r);
  static void Copy(double& d, const double& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<std::string> {
  static void Read(const Json& v, std::string& out, FieldReader& r);
  static void Copy(std::string& d, const std::string& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<Vector2> {
  static void Read(const Json& v, Vector2& out, FieldReader& r);
  static void Copy(Vector2& d, const Vector2& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
  static void Read(const Json& v, Vector3& out, FieldReader& r);
  static void Copy(Vector3& d, const Vector3& s, const CopyRemap&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components in 0..1.
  static void Read(const Json& v, Color& out, FieldReader& r);
  static void Copy(Color& d, const Color& s, const CopyRemap&) { d = s; }
};

template <class E>
  requires std::is_enum_v<E>
struct FieldTraits<E> {
  static void Read(const Json& v, E& out, FieldReader& r) {
    if (v.is_number_integer()) {
      using U = std::underlying_type_t<E>;
      const bool negative = v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() < 0;
      const int64_t n = negative ? v.get<int64_t>() : 0;
      const uint64_t u = negative ? 0 : v.get<uint64_t>();
      const bool fits = negative ? std::is_signed_v<U> && n >= static_cast<int64_t>(std::numeric_limits<U>::min())
                                 : u <= static_cast<uint64_t>(std::numeric_limits<U>::max());
      if (!fits) {
        r.Error("enumeration value " + v.dump() + " out of range");
        return;
      }
      const int64_t value = negative ? n : static_cast<int64_t>(u);
      if (const auto* names = EnumNames<E>::Get()) {
        bool known = false;
        for (const auto& nv : *names) known = known || nv.second == value;
        if (!known) {
          std::string list;
          if (names->size() <= 8)
            for (const auto& [name, nv] : *names)
              list += (list.empty() ? " (" : ", ") + std::to_string(nv) + " " + std::string(name);
          r.Error("enumeration value " + std::to_string(value) + " is not one of its values" +
                  (list.empty() ? "" : list + ")"));
          return;
        }
      }
      out = static_cast<E>(value);
      return;
    }
    if (v.is_string()) {
      if (const auto* names = EnumNames<E>::Get()) {
        for (const auto& [n, value] : *names)
          if (n == v.get<std::string>()) {
            out = static_cast<E>(value);
            return;
          }
        r.Error("unknown value \"" + v.get<std::string>() + "\"");
        return;
      }
    }
    r.Error("expected an integer enumeration value, got " + JsonTypeName(v));
  }
  static void Copy(E& d, const E& s, const CopyRemap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const Json& v, std::vector<T>& out, FieldReader& r) {
    if (!v.is_array()) {
      r.Error("expected an array, got " + JsonTypeName(v));
      return;
    }
    out.clear();
    out.resize(v.size());  // sized up front: deferred references point at the elements
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      FieldTraits<T>::Read(v[i], out[i], r);
      r.Pop();
    }
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CopyRemap& remap) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], remap);
  }
};

// A reference to another object of the same content file, written as its path.
// For components and interfaces the object at the path is searched for that type.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const Json& v, Ref<T>& out, FieldReader& r) {
    out = nullptr;
    if (v.is_null()) return;
    if (!v.is_string()) {
      r.Error("expected an object path, got " + JsonTypeName(v));
      return;
    }
    std::string path = v.get<std::string>();
    if (path.empty()) return;
    r.Defer([&out, path](FieldReader& reader, const FieldReader::ObjectLookup& lookup) {
      GameObject* target = lookup(path);
      if (!target) {
        reader.Error("no object at path \"" + path + "\"");
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        out = target;
      } else if constexpr (std::is_same_v<T, Transform>) {
        out = target->transform();
      } else {
        T* c = target->GetComponent<T>();
        if (!c) {
          reader.Error("object \"" + path + "\" has no component of the referenced type");
          return;
        }
        out = c;
      }
    });
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CopyRemap& remap) {
    T* original = s.Get();
    if (!original) {
      d = nullptr;
      return;
    }
    const Object* key = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      key = original;
    } else {
      key = dynamic_cast<const Object*>(original);
    }
    auto it = remap.find(key);
    if (it == remap.end()) {
      d = original;  // outside the copied tree: keep pointing at the original
      return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      d = static_cast<T*>(it->second);
    } else {
      d = dynamic_cast<T*>(it->second);
    }
  }
};

template <class T>
  requires HasDeclareFields<T> && (!std::is_base_of_v<Component, T>)
struct FieldTraits<T> {
  static void Read(const Json& v, T& out, FieldReader& r) {
    ReadFieldList(RecordFields<T>(), &out, v, r, "record");
  }
  static void Copy(T& d, const T& s, const CopyRemap& remap) { CopyFieldList(RecordFields<T>(), &d, &s, remap); }
};

// ---- component types -------------------------------------------------------------------

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;  // defaults already applied
  std::function<void*(Component*)> toDeclared;  // Component* -> pointer the fields expect
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view fieldName) const;
  void* Declared(Component* c) const { return toDeclared(c); }
  const void* Declared(const Component* c) const { return toDeclared(const_cast<Component*>(c)); }
};

class ComponentRegistry {
 public:
  template <class T>
  static const ComponentType& Register(const char* typeName) {
    auto type = std::make_unique<ComponentType>();
    type->name = typeName;
    if constexpr (HasDeclareFields<T>) {
      Fields<T> f(type->fields);
      T::DeclareFields(f);
    }
    const std::vector<FieldInfo>* fields = &type->fields;
    type->create = [fields]() -> std::unique_ptr<Component> {
      auto c = std::make_unique<T>();
      ApplyDefaults(*fields, static_cast<void*>(c.get()));
      return c;
    };
    type->toDeclared = [](Component* c) -> void* { return static_cast<void*>(static_cast<T*>(c)); };
    return Add(std::move(type));
  }
  static const ComponentType* Find(std::string_view typeName);
  static std::vector<const ComponentType*> All();
  // Type names two classes registered: content could not tell them apart, so the game does
  // not start while there are any (the first class keeps the name, the second gets a type
  // of its own that content cannot name).
  static const std::vector<std::string>& Problems();

 private:
  static const ComponentType& Add(std::unique_ptr<ComponentType> type);
};

#define RQ_COMPONENT(T)                                                        \
 public:                                                                       \
  static const ComponentType& StaticType();                                    \
  const ComponentType* Type() const override { return &T::StaticType(); }      \
                                                                               \
 private:

#define RQ_REGISTER_COMPONENT(T)                                                  \
  const ComponentType& T::StaticType() {                                          \
    static const ComponentType& type = ComponentRegistry::Register<T>(#T);        \
    return type;                                                                  \
  }                                                                               \
  namespace {                                                                     \
  [[maybe_unused]] const bool rqRegistered##T = (T::StaticType(), true);          \
  }
