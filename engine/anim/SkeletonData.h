#pragma once
// The authored, read-only side of a skeleton (content/anim/<name>.json): the pictures it is
// made of, its bones in their setup pose, the slots that draw the pictures in order, the
// skins and the named animations. Many skeletons on screen share one SkeletonData.
//
//   {
//     "defaultMix": 0,                           // crossfade seconds between animations
//     "parts": {                                 // the pictures a slot can show
//       "body": { "art": "anim/ball_body",       // content/art/anim/ball_body.svg
//                 "size": [1, 1],                // skeleton units (world units for the ball)
//                 "pivot": [0.5, 0.5],           // point of the picture on the bone, 0..1 from bottom-left
//                 "offset": [0, 0], "rotation": 0, "color": "#ffffff" }
//     },
//     "bones": [ { "name": "root" },             // parents come before their children
//                { "name": "face", "parent": "root", "position": [0, 0], "rotation": 0, "scale": [1, 1] } ],
//     "slots": [ { "name": "body", "bone": "root", "attachment": "body", "color": "#ffffff" } ],  // back to front
//     "skins": { "default": { "eyes": "eyes_open" },
//                "3": { "body": { "part": "body", "color": "#33c4ff" }, "pattern": null } },
//     "mixes": [ { "from": "Idle", "to": "Run", "duration": 0.1 } ],
//     "animations": {
//       "Idle": { "duration": 1.2,               // optional: the last key's time
//         "bones": { "face": { "translate": [ { "time": 0, "value": [0, 0], "curve": "smooth" }, ... ],
//                              "rotate": [...], "scale": [...] } },   // relative to the setup pose
//         "slots": { "eyes": { "attachment": [ { "time": 1.0, "value": "eyes_closed" } ],
//                              "color": [...], "alpha": [...] } } } }
//   }
// A skin lists what some slots show (a part name, null for nothing, or a part with a tint);
// slots it does not list fall back to the "default" skin and then to the slot's own part.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimCurve.h"
#include "engine/core/Math.h"

class Skeleton;

class SkeletonData {
 public:
  static constexpr int kNoPart = -1;  // a slot that shows nothing
  static constexpr int kUnlisted = -2;  // a skin that says nothing about a slot

  struct Part {
    std::string name;
    std::string art;
    Vector2 size{1.f, 1.f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 offset;
    float rotation = 0.f;
    Color color;
  };
  struct BoneData {
    std::string name;
    int parent = -1;
    Vector2 position;
    float rotation = 0.f;  // degrees, counter-clockwise
    Vector2 scale{1.f, 1.f};
  };
  struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    int part = kNoPart;
  };
  struct SkinEntry {
    int part = kUnlisted;
    Color tint;  // multiplies the part's own colour
  };
  struct Skin {
    std::string name;
    std::vector<SkinEntry> slots;  // one per slot
  };
  template <class V>
  struct Key {
    float time = 0.f;
    V value{};
    AnimCurve curve;
  };
  struct BoneTimeline {
    int bone = 0;
    std::vector<Key<Vector2>> translate;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vector2>> scale;
  };
  struct SlotTimeline {
    int slot = 0;
    std::vector<Key<Color>> color;
    std::vector<Key<float>> alpha;
    std::vector<Key<int>> attachment;  // part index or kNoPart; always stepped
  };
  struct Animation {
    std::string name;
    float duration = 0.f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    // Poses the skeleton at `time` (seconds into the animation), blending each keyed value
    // from what the skeleton holds toward the key by `alpha` (1 replaces it).
    void Apply(Skeleton& skeleton, float time, float alpha) const;
  };
  struct Mix {
    std::string from;
    std::string to;
    float duration = 0.f;
  };

  // nullptr when anything is wrong; every problem is added to `errors` as
  // "<file>: <json path>: <what>".
  static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& json, const std::string& fileName,
                                                   std::vector<std::string>& errors);
  static std::shared_ptr<const SkeletonData> LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

  const std::string& Name() const { return name; }
  const std::vector<Part>& Parts() const { return parts; }
  const std::vector<BoneData>& Bones() const { return bones; }
  const std::vector<SlotData>& Slots() const { return slots; }
  const std::vector<Skin>& Skins() const { return skins; }
  const std::vector<Animation>& Animations() const { return animations; }

  const Animation* FindAnimation(std::string_view animationName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Skin* DefaultSkin() const { return FindSkin("default"); }
  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  int FindPart(std::string_view partName) const;
  // Crossfade time when `to` replaces `from` on a track.
  float MixDuration(const Animation* from, const Animation* to) const;
  float DefaultMix() const { return defaultMix; }

 private:
  friend class SkeletonDataParser;
  std::string name;
  std::vector<Part> parts;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;
  std::vector<Animation> animations;
  std::vector<Mix> mixes;
  float defaultMix = 0.f;
};
