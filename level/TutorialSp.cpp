/*
 * Empties one slot of the skeleton set in `anim`, or of the one on its own object.
 */
#include "level/TutorialSp.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(TutorialSp)

void TutorialSp::Start() {
  SkeletonRenderer* skeleton = anim.Get();
  if (!skeleton) skeleton = GetComponent<SkeletonRenderer>();
  if (!skeleton) return;
  // The skeleton is initialized first because the slot is emptied on its pose.
  if (!skeleton->IsValid()) skeleton->Initialize(false);
  if (Skeleton* pose = skeleton->GetSkeleton()) pose->SetAttachment(separatorSlot, "");
}
