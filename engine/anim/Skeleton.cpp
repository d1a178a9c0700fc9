/*
 * Holds the live pose of one skeleton on top of shared, read-only SkeletonData. Bones and slots
 * run parallel to the lists in the data, so an index means the same in both. The setup pose
 * methods copy values from the data, callers then change them, and UpdateWorldTransform has to run
 * afterwards before world matrices are read.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
  bones.resize(data->Bones().size());
  // These pointers lead into vectors owned by the data, which the shared_ptr member keeps alive.
  for (size_t i = 0; i < bones.size(); ++i) bones[i].data = &data->Bones()[i];
  slots.resize(data->Slots().size());
  for (size_t i = 0; i < slots.size(); ++i) slots[i].data = &data->Slots()[i];
  if (const auto* def = data->DefaultSkin()) {
    skin = def;
    skinName = def->name;
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

bool Skeleton::SetSkin(std::string_view newSkin) {
  const SkeletonData::Skin* found = data->FindSkin(newSkin);
  if (!found) {
    Log::ErrorF("skeleton \"{}\": no skin \"{}\"", data->Name(), newSkin);
    return false;
  }
  skin = found;
  skinName = found->name;
  // Resets slot colours as well as parts; bones keep their pose.
  SetSlotsToSetupPose();
  return true;
}

SkeletonData::SkinEntry Skeleton::SkinEntryFor(int slotIndex) const {
  const auto idx = static_cast<size_t>(slotIndex);
  // The worn skin decides first, then the default skin, then the slot's own part with a white
  // tint. kNoPart counts as listed, so a skin can hide a slot on purpose.
  if (skin && skin->slots[idx].part != SkeletonData::kUnlisted) return skin->slots[idx];
  if (const auto* def = data->DefaultSkin(); def && def->slots[idx].part != SkeletonData::kUnlisted)
    return def->slots[idx];
  return {data->Slots()[idx].part, Color::white()};
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones) {
    b.position = b.data->position;
    b.rotation = b.data->rotation;
    b.scale = b.data->scale;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i].color = slots[i].data->color;
    slots[i].part = SkinEntryFor(static_cast<int>(i)).part;
  }
}

void Skeleton::UpdateWorldTransform() {
  // Parents precede their children in the data, so one pass in order is enough.
  for (Bone& b : bones) {
    float rad = b.rotation * Mathf::Deg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    // Scale is applied before rotation: at 90 degrees with scale (2, 1) the first pair is about
    // (0, 2).
    Affine2 local{c * b.scale.x, s * b.scale.x, -s * b.scale.y, c * b.scale.y, b.position.x, b.position.y};
    b.world = b.data->parent >= 0 ? bones[static_cast<size_t>(b.data->parent)].world * local : local;
  }
}

Skeleton::Bone* Skeleton::FindBone(std::string_view boneName) {
  int i = data->FindBone(boneName);
  return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view slotName) {
  int i = data->FindSlot(slotName);
  return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view partName) {
  Slot* slot = FindSlot(slotName);
  if (!slot) return false;
  if (partName.empty()) {
    slot->part = SkeletonData::kNoPart;
    return true;
  }
  int p = data->FindPart(partName);
  // An unknown part leaves the slot as it was.
  if (p < 0) return false;
  slot->part = p;
  return true;
}
