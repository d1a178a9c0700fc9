/*
 * Turns skeleton JSON into SkeletonData and applies its keyed animations to a Skeleton. Sections
 * are parsed in an order that makes names known before they are used: parts, bones and slots, then
 * skins and animations, and mixes last. References become vector indices during parsing, except in
 * mixes, which keep animation names. At run time Apply samples the timelines and blends them over
 * the pose already in the skeleton, so the order of calls decides how animations layer.
 */
#include "engine/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/AnimJson.h"
#include "engine/anim/Skeleton.h"
#include "engine/content/ComponentType.h"
#include "engine/content/ContentLoader.h"

namespace {

using namespace AnimJson;

// Scale is written [sx, sy] or as one number for both.
void ReadScale(const Json& v, Vector2& out, FieldReader& r) {
  if (v.is_number()) {
    out = {v.get<float>(), v.get<float>()};
    return;
  }
  FieldTraits<Vector2>::Read(v, out, r);
}

// t is not clamped here: 1.5 between 0 and 10 gives 15. Colours take the specialisation below and
// go through Color::Lerp.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
Color Lerp(const Color& a, const Color& b, float t) {
  return Color::Lerp(a, b, t);
}

// Value of a keyed property at `time`: held before the first and after the last key.
template <class V>
V Sample(const std::vector<SkeletonData::Key<V>>& keys, float time) {
  // Needs at least one key, which Apply checks before calling. These two returns also protect the
  // search: past them, time lies strictly between the first and last key, so next is neither
  // begin() nor end() and next - 1 exists.
  if (time <= keys.front().time || keys.size() == 1) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SkeletonData::Key<V>& k) { return t < k.time; });
  const auto& k1 = *next;
  const auto& k0 = *(next - 1);
  float span = k1.time - k0.time;
  // With keys at 0 and 0.5, time 0.125 gives f = 0.25, which the earlier key's curve reshapes
  // before the blend. The test on span avoids a division by zero.
  float f = span > 0.f ? (time - k0.time) / span : 1.f;
  return Lerp(k0.value, k1.value, k0.curve.Evaluate(f));
}

// The latest key at or before the time wins. With keys at 0.2 and 0.6, time 0.5 gives the first
// value, exactly 0.6 gives the second, and 0.1 gives kUnlisted.
int SampleStepped(const std::vector<SkeletonData::Key<int>>& keys, float time) {
  if (time < keys.front().time) return SkeletonData::kUnlisted;  // before the first switch: leave the slot alone
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SkeletonData::Key<int>& k) { return t < k.time; });
  return (next - 1)->value;
}

}  // namespace

// Builds a SkeletonData from JSON, collecting every problem with where it was found.
class SkeletonDataParser {
 public:
  SkeletonDataParser(SkeletonData& d, FieldReader& reader) : data(d), r(reader) {}

  void Parse(const Json& j) {
    if (!ExpectObject(j, r)) return;
    CheckKeys(j, {"defaultMix", "parts", "bones", "slots", "skins", "mixes", "animations"}, r, "skeleton");
    ReadOptional(j, "defaultMix", data.defaultMix, r);
    Section(j, "parts", true, [&](const Json& v) { ParseParts(v); });
    Section(j, "bones", true, [&](const Json& v) { ParseBones(v); });
    Section(j, "slots", true, [&](const Json& v) { ParseSlots(v); });
    Section(j, "skins", false, [&](const Json& v) { ParseSkins(v); });
    Section(j, "animations", false, [&](const Json& v) { ParseAnimations(v); });
    Section(j, "mixes", false, [&](const Json& v) { ParseMixes(v); });
  }

 private:
  // Runs a section's parser with the key pushed as its location, so the parsers themselves need
  // not know where they are. An optional section that is absent leaves its part of the data
  // untouched.
  template <class F>
  void Section(const Json& j, const char* key, bool required, F&& parse) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) r.Error(std::string("missing \"") + key + "\"");
      return;
    }
    r.Push(key);
    parse(*it);
    r.Pop();
  }

  void ParseParts(const Json& v) {
    if (!ExpectObject(v, r)) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      SkeletonData::Part p;
      p.name = it.key();
      const Json& o = it.value();
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"art", "size", "pivot", "offset", "rotation", "color"}, r, "part");
        ReadName(o, "art", p.art, r);
        ReadOptional(o, "size", p.size, r);
        ReadOptional(o, "pivot", p.pivot, r);
        ReadOptional(o, "offset", p.offset, r);
        ReadOptional(o, "rotation", p.rotation, r);
        ReadOptional(o, "color", p.color, r);
        // Tested after the optional read, so a part that omits "size" is judged by its default
        // size.
        if (p.size.x <= 0.f || p.size.y <= 0.f) {
          r.Push("size");
          r.Error("must be positive");
          r.Pop();
        }
      }
      // Faulty parts are added too, so that slots, skins and keys naming them do not raise further
      // errors.
      data.parts.push_back(std::move(p));
      r.Pop();
    }
  }

  void ParseBones(const Json& v) {
    if (!v.is_array() || v.empty()) {
      r.Error("expected a non-empty array of bones, got " + JsonTypeName(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      const Json& o = v[i];
      SkeletonData::BoneData b;
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"name", "parent", "position", "rotation", "scale"}, r, "bone");
        // The bone is not in data.bones until the end of the loop, so a match here can only be an
        // earlier bone of the same name.
        if (ReadName(o, "name", b.name, r) && data.FindBone(b.name) >= 0) {
          r.Push("name");
          r.Error("a bone named \"" + b.name + "\" is already listed");
          r.Pop();
        }
        if (auto p = o.find("parent"); p != o.end()) {
          r.Push("parent");
          if (!p->is_string()) {
            r.Error("expected a bone name, got " + JsonTypeName(*p));
          } else {
            // Only bones listed earlier can be found, so a bone that names itself or a later one
            // as parent is an error. Skeleton::UpdateWorldTransform relies on this order: it reads
            // the parent's world matrix in the same pass that computes it.
            b.parent = data.FindBone(p->get<std::string>());
            if (b.parent < 0) r.Error("no bone named \"" + p->get<std::string>() + "\" before this one");
          }
          r.Pop();
        }
        ReadOptional(o, "position", b.position, r);
        ReadOptional(o, "rotation", b.rotation, r);
        if (auto s = o.find("scale"); s != o.end()) {
          r.Push("scale");
          ReadScale(*s, b.scale, r);
          r.Pop();
        }
      }
      data.bones.push_back(std::move(b));
      r.Pop();
    }
  }

  void ParseSlots(const Json& v) {
    if (!v.is_array()) {
      r.Error("expected an array of slots, got " + JsonTypeName(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      const Json& o = v[i];
      SkeletonData::SlotData s;
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"name", "bone", "attachment", "color"}, r, "slot");
        if (ReadName(o, "name", s.name, r) && data.FindSlot(s.name) >= 0) {
          r.Push("name");
          r.Error("a slot named \"" + s.name + "\" is already listed");
          r.Pop();
        }
        std::string bone;
        if (ReadName(o, "bone", bone, r)) {
          s.bone = data.FindBone(bone);
          if (s.bone < 0) {
            r.Push("bone");
            r.Error("no bone named \"" + bone + "\"");
            r.Pop();
            // Index 0 replaces the miss, because slots use this number directly as an index into
            // the bones.
            s.bone = 0;
          }
        }
        if (auto a = o.find("attachment"); a != o.end()) {
          r.Push("attachment");
          s.part = PartRef(*a, false);
          r.Pop();
        }
        ReadOptional(o, "color", s.color, r);
      }
      data.slots.push_back(std::move(s));
      r.Pop();
    }
  }

  // A part named by a slot, skin or key: a part name or null (shows nothing).
  int PartRef(const Json& v, bool allowUnlisted) {
    // kNoPart and kUnlisted mean different things. Null says "show nothing", while kUnlisted says
    // that a skin has no opinion, which lets Skeleton::SkinEntryFor look further. Only skin
    // entries pass allowUnlisted as true.
    if (v.is_null()) return SkeletonData::kNoPart;
    if (!v.is_string()) {
      r.Error("expected a part name or null, got " + JsonTypeName(v));
      return allowUnlisted ? SkeletonData::kUnlisted : SkeletonData::kNoPart;
    }
    int p = data.FindPart(v.get<std::string>());
    if (p < 0) r.Error("no part named \"" + v.get<std::string>() + "\"");
    // An unknown name is reported and then treated like null, even for a skin entry.
    return p < 0 ? SkeletonData::kNoPart : p;
  }

  void ParseSkins(const Json& v) {
    if (!ExpectObject(v, r)) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      SkeletonData::Skin skin;
      skin.name = it.key();
      // One entry per slot, in slot order, so slots that the skin does not mention keep a default
      // entry. SkinEntryFor indexes this vector without a bounds check, which is why slots must be
      // parsed before skins.
      skin.slots.resize(data.slots.size());
      const Json& o = it.value();
      if (ExpectObject(o, r)) {
        for (auto e = o.begin(); e != o.end(); ++e) {
          if (e.key() == "comment") continue;
          r.Push(e.key());
          int slot = data.FindSlot(e.key());
          if (slot < 0) {
            r.Error("no slot named \"" + e.key() + "\"");
          } else {
            SkeletonData::SkinEntry entry;
            const Json& ev = e.value();
            // An entry is either a part name or null, or an object that adds a tint: "Body": "red"
            // or "Body": { "part": "red", "color": "#ff8080" }.
            if (ev.is_object()) {
              CheckKeys(ev, {"part", "color"}, r, "skin entry");
              if (auto p = ev.find("part"); p != ev.end()) {
                r.Push("part");
                entry.part = PartRef(*p, true);
                r.Pop();
              } else {
                r.Error("missing \"part\"");
              }
              ReadOptional(ev, "color", entry.tint, r);
            } else {
              entry.part = PartRef(ev, true);
            }
            skin.slots[static_cast<size_t>(slot)] = entry;
          }
          r.Pop();
        }
      }
      data.skins.push_back(std::move(skin));
      r.Pop();
    }
  }

  void ParseMixes(const Json& v) {
    if (!v.is_array()) {
      r.Error("expected an array, got " + JsonTypeName(v));
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      r.Push(i);
      SkeletonData::Mix m;
      if (ExpectObject(v[i], r)) {
        CheckKeys(v[i], {"from", "to", "duration"}, r, "mix");
        // Both ends get the same check, and the conditional at the end of the loop picks the
        // member to fill. The names stay text, because MixDuration compares them with the names of
        // the animations it is given.
        for (const char* key : {"from", "to"}) {
          std::string n;
          if (ReadName(v[i], key, n, r) && !data.FindAnimation(n)) {
            r.Push(key);
            r.Error("no animation named \"" + n + "\"");
            r.Pop();
          }
          (std::string_view(key) == "from" ? m.from : m.to) = n;
        }
        ReadOptional(v[i], "duration", m.duration, r);
      }
      data.mixes.push_back(std::move(m));
      r.Pop();
    }
  }

  // Reads one keyed property of any value type; readValue turns the JSON value into a V and
  // reports what does not fit. An absent field leaves the list empty, which Apply takes as "not
  // animated". lastTime is only ever raised, so sharing it between calls yields the latest key of
  // the whole animation. With curves false, "curve" is left out of the keys CheckKeys is given.
  template <class V, class ReadValue>
  void ParseKeys(const Json& owner, const char* field, std::vector<SkeletonData::Key<V>>& out, float& lastTime,
                 ReadValue&& readValue, bool curves = true) {
    auto it = owner.find(field);
    if (it == owner.end()) return;
    r.Push(field);
    const Json& arr = *it;
    if (!arr.is_array() || arr.empty()) {
      r.Error("expected a non-empty array of keys, got " + JsonTypeName(arr));
      r.Pop();
      return;
    }
    float previous = -1.f;
    for (size_t i = 0; i < arr.size(); ++i) {
      r.Push(i);
      const Json& k = arr[i];
      SkeletonData::Key<V> key;
      if (ExpectObject(k, r)) {
        if (curves) CheckKeys(k, {"time", "value", "curve"}, r, "key");
        else CheckKeys(k, {"time", "value"}, r, "key");
        ReadOptional(k, "time", key.time, r);
        // Times must strictly increase because Sample and SampleStepped find their key by binary
        // search. previous starts at -1 so that a first key at 0 passes.
        if (key.time < 0.f || key.time <= previous) {
          r.Push("time");
          r.Error(key.time < 0.f ? "must not be negative" : "keys must be in increasing time order");
          r.Pop();
        }
        previous = key.time;
        lastTime = std::max(lastTime, key.time);
        if (auto v = k.find("value"); v != k.end()) {
          r.Push("value");
          readValue(*v, key.value);
          r.Pop();
        } else {
          r.Error("missing \"value\"");
        }
        if (auto c = k.find("curve"); c != k.end() && curves) {
          r.Push("curve");
          key.curve = AnimCurve::Read(*c, r);
          r.Pop();
        }
      }
      out.push_back(std::move(key));
      r.Pop();
    }
    r.Pop();
  }

  void ParseAnimations(const Json& v) {
    if (!ExpectObject(v, r)) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      SkeletonData::Animation anim;
      anim.name = it.key();
      const Json& o = it.value();
      float lastTime = 0.f;
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"duration", "bones", "slots"}, r, "animation");
        if (auto b = o.find("bones"); b != o.end()) {
          r.Push("bones");
          if (ExpectObject(*b, r)) ParseBoneTimelines(*b, anim, lastTime);
          r.Pop();
        }
        if (auto s = o.find("slots"); s != o.end()) {
          r.Push("slots");
          if (ExpectObject(*s, r)) ParseSlotTimelines(*s, anim, lastTime);
          r.Pop();
        }
        // The length defaults to the latest key over bones and slots: translate keys up to 0.8 and
        // alpha keys up to 1.2 give 1.2. A written duration replaces it and may be longer, but a
        // shorter one is reported.
        anim.duration = lastTime;
        if (auto d = o.find("duration"); d != o.end()) {
          r.Push("duration");
          FieldTraits<float>::Read(*d, anim.duration, r);
          if (anim.duration < lastTime)
            r.Error("is shorter than the last key (" + fmt::format("{:g}", lastTime) + " s)");
          r.Pop();
        }
      }
      data.animations.push_back(std::move(anim));
      r.Pop();
    }
  }

  void ParseBoneTimelines(const Json& v, SkeletonData::Animation& anim, float& lastTime) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      SkeletonData::BoneTimeline tl;
      tl.bone = data.FindBone(it.key());
      if (tl.bone < 0) r.Error("no bone named \"" + it.key() + "\"");
      const Json& o = it.value();
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"translate", "rotate", "scale"}, r, "bone timeline");
        ParseKeys(o, "translate", tl.translate, lastTime,
                  [&](const Json& j, Vector2& out) { FieldTraits<Vector2>::Read(j, out, r); });
        ParseKeys(o, "rotate", tl.rotate, lastTime, [&](const Json& j, float& out) { FieldTraits<float>::Read(j, out, r); });
        ParseKeys(o, "scale", tl.scale, lastTime, [&](const Json& j, Vector2& out) { ReadScale(j, out, r); });
      }
      // A timeline for an unknown bone is still read, so that mistakes in its keys are reported in
      // the same run, and is then dropped: Apply uses the index without checking it.
      if (tl.bone >= 0) anim.bones.push_back(std::move(tl));
      r.Pop();
    }
  }

  void ParseSlotTimelines(const Json& v, SkeletonData::Animation& anim, float& lastTime) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      r.Push(it.key());
      SkeletonData::SlotTimeline tl;
      tl.slot = data.FindSlot(it.key());
      if (tl.slot < 0) r.Error("no slot named \"" + it.key() + "\"");
      const Json& o = it.value();
      if (ExpectObject(o, r)) {
        CheckKeys(o, {"color", "alpha", "attachment"}, r, "slot timeline");
        ParseKeys(o, "color", tl.color, lastTime, [&](const Json& j, Color& out) { FieldTraits<Color>::Read(j, out, r); });
        ParseKeys(o, "alpha", tl.alpha, lastTime, [&](const Json& j, float& out) {
          FieldTraits<float>::Read(j, out, r);
          // Runs inside ParseKeys while "value" is pushed, so the message points at the key in
          // question.
          if (out < 0.f || out > 1.f) r.Error("alpha must be between 0 and 1");
        });
        // Attachment keys hold part indices, which have nothing in between, so curves are switched
        // off.
        ParseKeys(o, "attachment", tl.attachment, lastTime, [&](const Json& j, int& out) { out = PartRef(j, false); },
                  false);
      }
      if (tl.slot >= 0) anim.slots.push_back(std::move(tl));
      r.Pop();
    }
  }

  SkeletonData& data;
  FieldReader& r;
};

// The skeleton is named after the file without folder and extension. Callers receive it as const,
// which lets many Skeleton objects share one copy, or get null when RunParser returns false.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const nlohmann::json& json, const std::string& fileName,
                                          std::vector<std::string>& errors) {
  auto data = std::make_shared<SkeletonData>();
  data->name = std::filesystem::path(fileName).stem().string();
  if (!AnimJson::RunParser<SkeletonDataParser>(*data, json, fileName, errors)) return nullptr;
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return AnimJson::LoadContentFile<SkeletonData>(file, errors);
}

// The pointer leads into the animations vector and is valid only as long as this SkeletonData is
// alive. An unknown name gives null.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const auto& s : skins)
    if (s.name == skinName) return &s;
  return nullptr;
}

// Also used while the list is still being filled, where -1 means "not listed so far"; ParseBones
// builds its duplicate and parent checks on that.
int SkeletonData::FindBone(std::string_view boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindPart(std::string_view partName) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == partName) return static_cast<int>(i);
  return -1;
}

// Direction matters: a mix from "Idle" to "Run" does not serve "Run" to "Idle". The first matching
// entry wins, and defaultMix answers when there is none or when either animation is null.
float SkeletonData::MixDuration(const Animation* from, const Animation* to) const {
  if (from && to)
    for (const auto& m : mixes)
      if (m.from == from->name && m.to == to->name) return m.duration;
  return defaultMix;
}

// Moves the skeleton from its current pose towards this animation's pose at the given time; alpha
// 0 changes nothing and 1 replaces the animated values. Bone keys are relative to the setup pose.
// With a setup rotation of 30, a key of 10, a current rotation of 20 and alpha 0.5, the target is
// 40 and the result 30. Bones and slots without a timeline are left alone, and world matrices are
// not updated here.
void SkeletonData::Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
  auto& bonesNow = skeleton.Bones();
  for (const BoneTimeline& tl : bones) {
    Skeleton::Bone& b = bonesNow[static_cast<size_t>(tl.bone)];
    const BoneData& setup = *b.data;
    if (!tl.translate.empty()) b.position = Lerp(b.position, setup.position + Sample(tl.translate, time), alpha);
    // Angles are blended as plain numbers, not along the shorter arc: halfway from 350 to 10 is
    // 180.
    if (!tl.rotate.empty()) b.rotation = Mathf::LerpUnclamped(b.rotation, setup.rotation + Sample(tl.rotate, time), alpha);
    if (!tl.scale.empty()) {
      Vector2 s = Sample(tl.scale, time);
      // Scale keys multiply the setup scale instead of adding to it, so a setup of 2 with a key of
      // 1.5 aims at 3, and a key of 1 means unchanged.
      b.scale = Lerp(b.scale, Vector2{setup.scale.x * s.x, setup.scale.y * s.y}, alpha);
    }
  }
  auto& slotsNow = skeleton.Slots();
  for (const SlotTimeline& tl : slots) {
    Skeleton::Slot& s = slotsNow[static_cast<size_t>(tl.slot)];
    // Slot colours are absolute, not relative to the setup colour. Colour goes before alpha, so
    // when an animation keys both, the alpha timeline continues from the opacity that the colour
    // blend has just written.
    if (!tl.color.empty()) s.color = Color::Lerp(s.color, Sample(tl.color, time), alpha);
    if (!tl.alpha.empty()) s.color.a = Mathf::LerpUnclamped(s.color.a, Sample(tl.alpha, time), alpha);
    // Pictures cannot blend: the animation that weighs more decides.
    if (!tl.attachment.empty() && alpha >= 0.5f) {
      int part = SampleStepped(tl.attachment, time);
      if (part != kUnlisted) s.part = part;
    }
  }
}
