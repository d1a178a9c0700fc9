#pragma once
// One posed instance of a SkeletonData: the current values of its bones and slots, the skin
// it wears and its overall colour. Animations write the pose; drawing reads the bones' world
// matrices (in skeleton units, relative to the skeleton's object).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

class Skeleton {
 public:
  struct Bone {
    const SkeletonData::BoneData* data = nullptr;
    Vector2 position;
    float rotation = 0.f;
    Vector2 scale{1.f, 1.f};
    Affine2 world;  // skeleton space, valid after UpdateWorldTransform
  };
  struct Slot {
    const SkeletonData::SlotData* data = nullptr;
    Color color;
    int part = SkeletonData::kNoPart;  // what it shows now
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> skeletonData);

  const SkeletonData& Data() const { return *data; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data; }

  // Multiplies every slot; `color.a` is the skeleton's opacity (fades and flashes use it).
  Color color;
  float A() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // Wears the named skin from the next pose on. False (and a logged error naming the
  // skeleton and the skin) when the skeleton has no such skin; the current one stays.
  bool SetSkin(std::string_view skinName);
  const std::string& SkinName() const { return skinName; }
  // What the skin shows in a slot: part index (or kNoPart) and its tint.
  SkeletonData::SkinEntry SkinEntryFor(int slotIndex) const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  std::vector<Bone>& Bones() { return bones; }
  const std::vector<Bone>& Bones() const { return bones; }
  std::vector<Slot>& Slots() { return slots; }
  const std::vector<Slot>& Slots() const { return slots; }
  Bone* FindBone(std::string_view boneName);
  Slot* FindSlot(std::string_view slotName);
  // Shows a part in a slot until the next pose ("" shows nothing). False when either is unknown.
  bool SetAttachment(std::string_view slotName, std::string_view partName);

 private:
  std::shared_ptr<const SkeletonData> data;
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  const SkeletonData::Skin* skin = nullptr;
  std::string skinName;
};
