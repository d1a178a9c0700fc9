#pragma once
// Small readers shared by the animation content files: every problem goes to the
// FieldReader with the JSON path where it was found. "comment" keys are always allowed.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"

namespace AnimJson {

// Runs `Parser(data, reader).Parse(json)` for one animation content file; false (with every
// problem added to `errors`) when anything was wrong.
template <class Parser, class Data>
bool RunParser(Data& data, const Json& json, const std::string& fileName, std::vector<std::string>& errors) {
  FieldReader reader(fileName);
  Parser(data, reader).Parse(json);
  if (reader.Errors().empty()) return true;
  errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
  return false;
}

template <class Data>
std::shared_ptr<const Data> LoadContentFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  Json j;
  std::string error;
  if (!ContentLoader::ReadJsonFile(file, j, error)) {
    errors.push_back(error);
    return nullptr;
  }
  return Data::Parse(j, file.string(), errors);
}

// Reports keys of `obj` outside `allowed`.
inline void CheckKeys(const Json& obj, std::initializer_list<std::string_view> allowed, FieldReader& r,
                      std::string_view what) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
      r.Push(k);
      r.Error("unknown field \"" + k + "\" of " + std::string(what));
      r.Pop();
    }
  }
}

inline bool ExpectObject(const Json& v, FieldReader& r) {
  if (v.is_object()) return true;
  r.Error("expected an object, got " + JsonTypeName(v));
  return false;
}

template <class T>
void ReadOptional(const Json& obj, const char* key, T& out, FieldReader& r) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  r.Push(key);
  FieldTraits<T>::Read(*it, out, r);
  r.Pop();
}

// A name that must be present and not empty.
inline bool ReadName(const Json& obj, const char* key, std::string& out, FieldReader& r) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    r.Error(std::string("missing \"") + key + "\"");
    return false;
  }
  r.Push(key);
  bool ok = false;
  if (!it->is_string()) {
    r.Error("expected a string, got " + JsonTypeName(*it));
  } else if (it->get<std::string>().empty()) {
    r.Error("must not be empty");
  } else {
    out = it->get<std::string>();
    ok = true;
  }
  r.Pop();
  return ok;
}

}  // namespace AnimJson
