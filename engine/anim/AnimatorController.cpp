/*
 * Turns controller JSON into an AnimatorController whose conditions and transitions refer to
 * parameters and states by vector index, and keeps loaded controllers in a cache by name. Names
 * are resolved while they are read, so parameters and states are parsed before what refers to
 * them. Problems go to one FieldReader, whose Push and Pop calls track the current place in the
 * JSON, and parsing carries on after most of them so that one run reports many. At run time Get is
 * the way in: it looks in the cache, then loads from Folder and remembers the result, null
 * included.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "engine/anim/AnimJson.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

using namespace AnimJson;

// Builds an AnimatorController from JSON, collecting every problem with where it was found.
class AnimatorControllerParser {
 public:
  AnimatorControllerParser(AnimatorController& c, FieldReader& reader) : ctrl(c), r(reader) {}

  // Only "states" is reported here when absent. The order of the blocks matters: ParseCondition
  // looks names up in ctrl.parameters, while the entry and the transitions look them up in
  // ctrl.states.
  void Parse(const Json& j) {
    if (!ExpectObject(j, r)) return;
    CheckKeys(j, {"parameters", "entry", "states", "transitions"}, r, "animator controller");
    if (auto p = j.find("parameters"); p != j.end()) {
      r.Push("parameters");
      ParseParameters(*p);
      r.Pop();
    }
    if (auto s = j.find("states"); s != j.end()) {
      r.Push("states");
      ParseStates(*s);
      r.Pop();
    } else {
      r.Error("missing \"states\"");
    }
    std::string entry;
    if (ReadName(j, "entry", entry, r)) {
      ctrl.entry = ctrl.FindState(entry);
      // FindState gives -1 for an unknown name. Once the error is recorded, entry goes back to 0
      // so that it never holds a negative index.
      if (ctrl.entry < 0) {
        r.Push("entry");
        r.Error("no state named \"" + entry + "\"");
        r.Pop();
        ctrl.entry = 0;
      }
    }
    if (auto t = j.find("transitions"); t != j.end()) {
      r.Push("transitions");
      ParseTransitions(*t);
      r.Pop();
    }
  }

 private:
  // A parameter is written either as a type name ("Attack": "bool") or as an object with "type"
  // and an optional "default". typeValue points at whichever JSON value holds the type, so both
  // forms share the check below; it is null when the object has no type, which has been reported
  // by then.
  void ParseParameters(const Json& v) {
    if (!ExpectObject(v, r)) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      AnimatorController::Parameter p;
      p.name = it.key();
      const Json* typeValue = &it.value();
      if (it.value().is_object()) {
        CheckKeys(it.value(), {"type", "default"}, r, "parameter");
        auto t = it.value().find("type");
        if (t == it.value().end()) {
          r.Error("missing \"type\"");
          typeValue = nullptr;
        } else {
          typeValue = &*t;
        }
      }
      if (typeValue) {
        // Anything but a string becomes empty text, which matches no type name and so ends in the
        // error below, where get<std::string>() would have thrown.
        const std::string type = typeValue->is_string() ? typeValue->get<std::string>() : std::string();
        if (type == "bool") p.type = AnimatorController::ParamType::Bool;
        else if (type == "trigger") p.type = AnimatorController::ParamType::Trigger;
        else if (type == "int") p.type = AnimatorController::ParamType::Int;
        else if (type == "float") p.type = AnimatorController::ParamType::Float;
        else r.Error("expected a parameter type \"bool\", \"trigger\", \"int\" or \"float\"");
      }
      if (it.value().is_object()) {
        if (auto d = it.value().find("default"); d != it.value().end()) {
          r.Push("default");
          // Defaults are stored as float for each type: true becomes 1, the int 3 becomes 3.0. The
          // match is strict, so 1 for a bool or 1.5 for an int is reported, while a float also
          // takes a whole number. A trigger fits none of the branches, so a default on it is an
          // error.
          if (d->is_boolean() && p.type == AnimatorController::ParamType::Bool) p.defaultValue = d->get<bool>() ? 1.f : 0.f;
          else if (d->is_number_integer() && p.type == AnimatorController::ParamType::Int) p.defaultValue = d->get<float>();
          else if (d->is_number() && p.type == AnimatorController::ParamType::Float) p.defaultValue = d->get<float>();
          else r.Error("default does not fit the parameter's type");
          r.Pop();
        }
      }
      // Added even after an error, so that conditions naming this parameter do not raise a second,
      // misleading "no parameter named" message.
      ctrl.parameters.push_back(std::move(p));
      r.Pop();
    }
  }

  void ParseStates(const Json& v) {
    if (!ExpectObject(v, r)) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      AnimatorController::State s;
      s.name = it.key();
      const Json& o = it.value();
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"animation", "loop", "track", "speed", "duration", "tracks"}, r, "state");
        ReadOptional(o, "animation", s.animation, r);
        ReadOptional(o, "loop", s.loop, r);
        ReadOptional(o, "track", s.track, r);
        ReadOptional(o, "speed", s.speed, r);
        ReadOptional(o, "duration", s.duration, r);
        if (s.track < 0) Report("track", "must not be negative");
        if (s.duration < 0.f) Report("duration", "must not be negative");
        if (auto t = o.find("tracks"); t != o.end()) {
          r.Push("tracks");
          ParseTracks(*t, s);
          r.Pop();
        }
        // Checked after the tracks are read, since a state may do without a skeleton animation
        // only if it has at least one property track.
        if (s.animation.empty() && s.tracks.empty()) r.Error("a state needs an \"animation\" or property \"tracks\"");
        // Finds the latest key time over the state's tracks: tracks ending at 0.5 and 0.8 give
        // 0.8. Looking at keys.back() is enough because ParseKeys reports times that do not
        // increase.
        float lastKey = 0.f;
        for (const auto& t : s.tracks)
          if (!t.keys.empty()) lastKey = std::max(lastKey, t.keys.back().time);
        // An omitted duration becomes the last key's time. A written one may be longer but not
        // shorter: with a last key at 0.8, 1.0 is accepted and 0.5 is reported.
        if (!o.contains("duration")) s.duration = lastKey;
        else if (s.duration < lastKey) Report("duration", "is shorter than the last key");
      }
      ctrl.states.push_back(std::move(s));
      r.Pop();
    }
  }

  // Records one error located at a field of the current object instead of at the object itself.
  // The Pop restores the caller's place, so callers need no cleanup.
  void Report(const char* key, const std::string& message) {
    r.Push(key);
    r.Error(message);
    r.Pop();
  }

  void ParseTracks(const Json& v, AnimatorController::State& state) {
    if (!v.is_array()) {
      r.Error("expected an array of tracks, got " + JsonTypeName(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      const Json& o = v[i];
      AnimatorController::PropertyTrack t;
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"path", "property", "keys"}, r, "property track");
        ReadOptional(o, "path", t.path, r);
        std::string property;
        // The property has to be known before the keys are parsed, because ReadValue picks its
        // checks by t.property.
        if (ReadName(o, "property", property, r)) ReadProperty(property, t);
        if (auto k = o.find("keys"); k != o.end()) {
          r.Push("keys");
          ParseKeys(*k, t);
          r.Pop();
        } else {
          r.Error("missing \"keys\"");
        }
      }
      state.tracks.push_back(std::move(t));
      r.Pop();
    }
  }

  void ReadProperty(const std::string& property, AnimatorController::PropertyTrack& t) {
    using P = AnimatorController::Property;
    // The four built-in names are tried first. Other text must have a dot with something on both
    // sides: "SpriteRenderer.color" splits into component type "SpriteRenderer" and field "color",
    // while ".color" and "color." end in the last error. The split is at the first dot, so "A.b.c"
    // gives the field "b.c".
    if (property == "active") t.property = P::Active;
    else if (property == "position") t.property = P::Position;
    else if (property == "rotation") t.property = P::Rotation;
    else if (property == "scale") t.property = P::Scale;
    else if (auto dot = property.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < property.size()) {
      t.property = P::Field;
      t.componentType = property.substr(0, dot);
      t.field = property.substr(dot + 1);
      // The lookup happens during parsing, so a component type has to be in the registry before a
      // controller that animates it is loaded.
      const ComponentType* type = ComponentRegistry::Find(t.componentType);
      if (!type) Report("property", "no component type \"" + t.componentType + "\"");
      else if (!type->FindField(t.field))
        Report("property", "component type \"" + t.componentType + "\" has no field \"" + t.field + "\"");
    } else {
      Report("property", "expected \"active\", \"position\", \"rotation\", \"scale\" or \"Component.field\", got \"" +
                             property + "\"");
    }
  }

  // Reads a key's value into numbers when it can be interpolated, and checks it fits the property.
  void ReadValue(const Json& v, AnimatorController::PropertyKey& key, AnimatorController::PropertyTrack& t, size_t index) {
    using P = AnimatorController::Property;
    using S = AnimatorController::Shape;
    // Json is what remains when no numeric form fits: booleans, null, objects, ordinary text,
    // empty arrays and arrays with a non-number in them. Such keys leave key.numbers empty.
    S shape = S::Json;
    if (v.is_number()) {
      key.numbers = {v.get<float>()};
      shape = S::Number;
    } else if (v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
      for (const auto& e : v) key.numbers.push_back(e.get<float>());
      shape = S::Array;
    } else if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#') {
      // Text starting with '#' is taken as a colour whatever the property, and its four channels
      // then count as an array of numbers.
      Color c;
      FieldTraits<Color>::Read(v, c, r);
      key.numbers = {c.r, c.g, c.b, c.a};
      shape = S::Array;
    }
    // The JSON is kept as written for numeric keys too, not just for stepped ones.
    key.value = v;
    switch (t.property) {
      case P::Active:
        if (!v.is_boolean()) r.Error("expected true or false, got " + JsonTypeName(v));
        break;
      case P::Rotation:
        if (shape != S::Number) r.Error("expected degrees as a number, got " + JsonTypeName(v));
        break;
      case P::Position:
        if (shape != S::Array || key.numbers.size() < 2 || key.numbers.size() > 3)
          r.Error("expected [x, y] or [x, y, z], got " + JsonTypeName(v));
        break;
      case P::Scale:
        // One number scales x and y and leaves z at 1, so 2 becomes {2, 2, 1}. The shape stays
        // Number, which means that a later key written [2, 2] in the same track is reported below
        // as a different kind.
        if (shape == S::Number) key.numbers = {key.numbers[0], key.numbers[0], 1.f};
        else if (shape != S::Array || key.numbers.size() < 2 || key.numbers.size() > 3)
          r.Error("expected a number or [x, y], got " + JsonTypeName(v));
        break;
      case P::Field: break;
    }
    // The first key sets the shape and the count of numbers for its track: after [1, 2], both 5
    // and [1, 2, 3] are errors. Index 0 must be handled apart, because ParseKeys appends a key
    // only after this call and t.keys.front() does not exist yet.
    if (index == 0) t.shape = shape;
    else if (shape != t.shape || key.numbers.size() != t.keys.front().numbers.size())
      r.Error("every key of a track needs the same kind of value as the first");
  }

  void ParseKeys(const Json& v, AnimatorController::PropertyTrack& t) {
    if (!v.is_array() || v.empty()) {
      r.Error("expected a non-empty array of keys, got " + JsonTypeName(v));
      return;
    }
    // Starting below zero lets a first key at time 0 pass the strict comparison. Times 0, 0.5, 0.5
    // are reported at the third key, since equal times are refused as well.
    float previous = -1.f;
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      const Json& k = v[i];
      AnimatorController::PropertyKey key;
      if (ExpectObject(k, r)) {
        CheckKeys(k, {"time", "value", "curve"}, r, "key");
        ReadOptional(k, "time", key.time, r);
        if (key.time < 0.f || key.time <= previous)
          Report("time", key.time < 0.f ? "must not be negative" : "keys must be in increasing time order");
        previous = key.time;
        if (auto val = k.find("value"); val != k.end()) {
          r.Push("value");
          ReadValue(*val, key, t, i);
          r.Pop();
        } else {
          r.Error("missing \"value\"");
        }
        if (auto c = k.find("curve"); c != k.end()) {
          r.Push("curve");
          key.curve = AnimCurve::Read(*c, r);
          r.Pop();
        }
      }
      // A faulty key is appended too: ReadValue reads t.keys.front() from the second key on, so
      // the list must not be empty by then.
      t.keys.push_back(std::move(key));
      r.Pop();
    }
  }

  void ParseTransitions(const Json& v) {
    if (!v.is_array()) {
      r.Error("expected an array of transitions, got " + JsonTypeName(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      const Json& o = v[i];
      AnimatorController::Transition t;
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"from", "to", "when", "exitTime", "duration"}, r, "transition");
        std::string from, to;
        if (ReadName(o, "from", from, r)) {
          // Both spellings are reserved as a source, so a state called "any" cannot be named in
          // "from".
          if (from == "*" || from == "any") {
            t.from = AnimatorController::kAnyState;
          } else {
            // An unknown name leaves -1 here, the same value as kAnyState. The reported error is
            // therefore the only thing that tells a misspelt state from a wildcard.
            t.from = ctrl.FindState(from);
            if (t.from < 0) Report("from", "no state named \"" + from + "\"");
          }
        }
        if (ReadName(o, "to", to, r)) {
          t.to = ctrl.FindState(to);
          // A target has no wildcard, so a miss is reported and replaced by index 0.
          if (t.to < 0) {
            Report("to", "no state named \"" + to + "\"");
            t.to = 0;
          }
        }
        ReadOptional(o, "exitTime", t.exitTime, r);
        ReadOptional(o, "duration", t.duration, r);
        if (auto w = o.find("when"); w != o.end()) {
          r.Push("when");
          ParseConditions(*w, t);
          r.Pop();
        }
        // exitTime starts at -1, meaning none, so an exit time of 0 is enough to satisfy this
        // check without conditions.
        if (t.conditions.empty() && t.exitTime < 0.f)
          r.Error("a transition needs conditions (\"when\") or an \"exitTime\"");
      }
      ctrl.transitions.push_back(std::move(t));
      r.Pop();
    }
  }

  void ParseConditions(const Json& v, AnimatorController::Transition& t) {
    if (!v.is_array()) {
      r.Error("expected an array of conditions such as [\"Attack\", \"!Shock\", \"Status == 2\"], got " +
              JsonTypeName(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      if (!v[i].is_string()) r.Error("expected a condition text, got " + JsonTypeName(v[i]));
      else ParseCondition(v[i].get<std::string>(), t);
      r.Pop();
    }
  }

  // Splits the text at whitespace: "Status == 2" gives "Status", "==", "2" and an empty extra. The
  // spaces are required, because "Status==2" arrives as a single token and is looked up as a
  // parameter name. A condition is added to the transition only when it passes the checks; each
  // failure reports and returns.
  void ParseCondition(const std::string& text, AnimatorController::Transition& t) {
    using Op = AnimatorController::Op;
    using T = AnimatorController::ParamType;
    std::istringstream in(text);
    std::string nameToken, opToken, valueToken, extra;
    in >> nameToken >> opToken >> valueToken >> extra;
    AnimatorController::Condition c;
    // The '!' belongs to the condition, not to the name, so "!Attack" looks up "Attack".
    bool negated = !nameToken.empty() && nameToken[0] == '!';
    std::string paramName = negated ? nameToken.substr(1) : nameToken;
    c.parameter = ctrl.FindParameter(paramName);
    if (c.parameter < 0) {
      r.Error("no parameter named \"" + paramName + "\"");
      return;
    }
    const T type = ctrl.parameters[static_cast<size_t>(c.parameter)].type;
    // A name alone is a yes/no test, which suits bools and triggers; numbers have to be compared
    // with something.
    if (opToken.empty()) {
      if (type == T::Int || type == T::Float) {
        r.Error("\"" + paramName + "\" is a number: compare it (==, !=, >, <)");
        return;
      }
      if (negated && type == T::Trigger) {
        r.Error("a trigger cannot be negated");
        return;
      }
      c.op = negated ? Op::IsFalse : Op::IsTrue;
      t.conditions.push_back(c);
      return;
    }
    // A comparison takes exactly three tokens, a number parameter and no '!'. "Status == 2 3"
    // fails through extra, "Status ==" through the empty valueToken.
    if (negated || type == T::Bool || type == T::Trigger || !extra.empty() || valueToken.empty()) {
      r.Error("expected \"Name\", \"!Name\" or \"Name <op> number\", got \"" + text + "\"");
      return;
    }
    if (opToken == "==") c.op = Op::Equals;
    else if (opToken == "!=") c.op = Op::NotEquals;
    else if (opToken == ">") c.op = Op::Greater;
    else if (opToken == "<") c.op = Op::Less;
    else {
      r.Error("unknown comparison \"" + opToken + "\" (==, !=, >, <)");
      return;
    }
    // Equality is kept for ints; a float parameter such as Speed can be tested with "Speed > 0.5"
    // but not with "Speed == 0.5".
    if (type == T::Float && (c.op == Op::Equals || c.op == Op::NotEquals)) {
      r.Error("float parameters compare with > or <");
      return;
    }
    // stof stops at the first character it cannot use, so "2x" would pass as 2. Here used is 1
    // while the text has 2 characters, and the throw sends it to the same handler that catches
    // stof's own exceptions for text without a number and for values out of range.
    try {
      size_t used = 0;
      c.threshold = std::stof(valueToken, &used);
      if (used != valueToken.size()) throw std::invalid_argument(valueToken);
    } catch (const std::exception&) {
      r.Error("\"" + valueToken + "\" is not a number");
      return;
    }
    t.conditions.push_back(c);
  }

  // Both are references, so the controller and the reader must outlive the parser.
  AnimatorController& ctrl;
  FieldReader& r;
};

// The controller is named after the file without folder and extension: "controllers/Ball.json"
// gives "Ball". The result is null when RunParser returns false, so a partly filled controller is
// not handed out.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& json, const std::string& fileName,
                                          std::vector<std::string>& errors) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->name = std::filesystem::path(fileName).stem().string();
  if (!AnimJson::RunParser<AnimatorControllerParser>(*ctrl, json, fileName, errors)) return nullptr;
  return ctrl;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return AnimJson::LoadContentFile<AnimatorController>(file, errors);
}

namespace {
// State shared by the static functions below. An empty folder means that SetFolder has not been
// called; an entry may hold null, which records a load that failed.
struct Cache {
  std::optional<std::filesystem::path> folder;
  // std::less<> allows lookup with a string_view, so a hit in Get needs no temporary string.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> entries;
};
// Built on first use, so it is ready even when another static object's constructor asks for a
// controller.
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Get(std::string_view controllerName) {
  Cache& c = C();
  if (auto it = c.entries.find(controllerName); it != c.entries.end()) return it->second;
  std::vector<std::string> errors;
  std::shared_ptr<const AnimatorController> ctrl;
  // An empty name is reported without touching the disk, and like other failures it is cached as
  // null.
  if (controllerName.empty()) errors.push_back("animator controller: no name given");
  else ctrl = LoadFile(Folder() / (std::string(controllerName) + ".json"), errors);
  for (const auto& e : errors) Log::Error(e);
  // Stored whether or not the load worked. Without the null entry, a missing file would be read
  // and logged again on each call.
  c.entries.emplace(std::string(controllerName), ctrl);
  return ctrl;
}

// The default path is worked out on each call instead of being stored, so it follows
// ContentLoader::Root() as long as no folder has been set.
std::filesystem::path AnimatorController::Folder() {
  Cache& c = C();
  return c.folder ? *c.folder : ContentLoader::Root() / "anim" / "controllers";
}

// Entries are keyed by name alone, so the cache has to be emptied here; otherwise a name loaded
// from the old folder would still be returned for the new one.
void AnimatorController::SetFolder(std::filesystem::path folder) {
  C().folder = std::move(folder);
  ClearCache();
}

// Forgets failures as well, so the next Get reads the file again. Controllers that are still in
// use live on through their own shared_ptr.
void AnimatorController::ClearCache() { C().entries.clear(); }

// Linear, case-sensitive search that returns an index into parameters, or -1. The index is what
// Condition::parameter stores, so the order of the vector must not change after parsing.
int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}
