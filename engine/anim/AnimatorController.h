#pragma once
// The authored state machine an Animator runs (content/anim/controllers/<name>.json):
// named parameters, states that play a skeleton animation and/or keyed properties of the
// object's children, and transitions guarded by conditions on the parameters.
//
//   {
//     "parameters": { "Attack": "bool", "Hit": "trigger", "Status": "int",
//                     "Speed": { "type": "float", "default": 1 } },
//     "entry": "Idle",
//     "states": {
//       "Idle":   { "animation": "Idle", "loop": true },            // track 0 of the skeleton
//       "Attack": { "animation": "Attack", "loop": false, "track": 0, "speed": 1 },
//       "Lamp1":  { "duration": 0.5, "loop": true, "tracks": [
//         { "path": "Lamps/1", "property": "active", "keys": [ { "time": 0, "value": true } ] },
//         { "path": "Glow", "property": "SpriteRenderer.color",
//           "keys": [ { "time": 0, "value": "#ffffff00", "curve": "smooth" }, { "time": 0.5, "value": "#ffffffff" } ] } ] }
//     },
//     "transitions": [
//       { "from": "Idle", "to": "Attack", "when": ["Attack"] },              // bool true / trigger set
//       { "from": "Attack", "to": "Idle", "when": ["!Attack"] },             // bool false
//       { "from": "*", "to": "Hit", "when": ["Hit"], "duration": 0.1 },     // from any state; crossfade
//       { "from": "Hit", "to": "Idle", "exitTime": 1 },                      // after one play-through
//       { "from": "*", "to": "Lamp1", "when": ["Status == 1"] }              // ==, !=, >, < for int/float
//     ]
//   }
// Property tracks: "active" (stepped), "position" ([x, y] local), "rotation" (degrees),
// "scale" (number or [x, y]), or "<ComponentType>.<field>" for any content field (numbers,
// number arrays and colours interpolate; anything else is stepped). "path" is the child's
// path from the Animator's object ("" for the object itself).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimCurve.h"

class AnimatorController {
 public:
  enum class ParamType { Bool, Trigger, Int, Float };
  enum class Op { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
  enum class Property { Active, Position, Rotation, Scale, Field };
  // How a numeric field value is written back: one number, or an array of them.
  enum class Shape { Number, Array, Json };

  struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0.f;
  };
  struct Condition {
    int parameter = 0;
    Op op = Op::IsTrue;
    float threshold = 0.f;
  };
  static constexpr int kAnyState = -1;
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    float exitTime = -1.f;  // normalized time of the state; < 0: none
    float duration = -1.f;  // skeleton crossfade seconds; < 0: the skeleton's own mix table
  };
  struct PropertyKey {
    float time = 0.f;
    std::vector<float> numbers;  // numeric values (colours as r, g, b, a)
    nlohmann::json value;  // stepped values as written
    AnimCurve curve;
  };
  struct PropertyTrack {
    std::string path;
    Property property = Property::Active;
    std::string componentType;
    std::string field;
    Shape shape = Shape::Number;
    std::vector<PropertyKey> keys;
  };
  struct State {
    std::string name;
    std::string animation;  // skeleton animation; empty for property-only states
    bool loop = true;
    int track = 0;
    float speed = 1.f;
    float duration = 0.f;  // of the property clip
    std::vector<PropertyTrack> tracks;
  };

  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, const std::string& fileName,
                                                         std::vector<std::string>& errors);
  static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& file,
                                                            std::vector<std::string>& errors);
  // By name from the controllers folder, read once; a failure is reported once.
  static std::shared_ptr<const AnimatorController> Get(std::string_view name);
  // Default: the content folder's anim/controllers/.
  static std::filesystem::path Folder();
  static void SetFolder(std::filesystem::path folder);
  static void ClearCache();

  const std::string& Name() const { return name; }
  const std::vector<Parameter>& Parameters() const { return parameters; }
  const std::vector<State>& States() const { return states; }
  const std::vector<Transition>& Transitions() const { return transitions; }
  int EntryState() const { return entry; }
  int FindParameter(std::string_view parameterName) const;
  int FindState(std::string_view stateName) const;

 private:
  friend class AnimatorControllerParser;
  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int entry = 0;
};
