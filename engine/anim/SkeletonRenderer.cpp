/*
 * Builds a skeleton and its animation state from the content fields, advances the state in Tick,
 * poses the skeleton in ApplyPose and turns its slots into textured quads. Skeleton and state are
 * created and dropped together, so a skeleton implies a state. Listing pictures and drawing them
 * share one slot walk, so the same matrix gives the same pixel sizes.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <cmath>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Draw.h"

bool SkeletonRenderer::Initialize(bool overwrite) {
  if (skeleton && !overwrite) return true;
  auto data = SkeletonDataCache::Get(skeletonDataName);
  // Only the first state replaced during a tick is the one whose Update is still on the call
  // stack. Later replacements in that tick never ran, so they can be destroyed at once.
  if (ticking && state && !retired) retired = std::move(state);
  if (!data) {
    skeleton.reset();
    state.reset();
    return false;
  }
  skeleton = std::make_unique<Skeleton>(data);
  skeleton->color = skeletonColor;
  if (!initialSkinName.empty()) skeleton->SetSkin(initialSkinName);  // an unknown skin is reported there
  state = std::make_unique<AnimationState>(data);
  if (!startingAnimation.empty()) state->SetAnimation(0, startingAnimation, startingLoop);
  // Gives the new skeleton valid world transforms without waiting for the next late step.
  ApplyPose();
  return true;
}

GameObject* SkeletonRenderer::SkeletonObject() const {
  // A cross-cast between sibling bases of the concrete component; it yields null if the object is
  // not a Component.
  const auto* c = dynamic_cast<const Component*>(this);
  return c ? c->gameObject() : nullptr;
}

bool SkeletonRenderer::SetSkin(std::string_view skinName) {
  if (!skeleton) return false;
  if (!skeleton->SetSkin(skinName)) return false;
  ApplyPose();
  return true;
}

void SkeletonRenderer::SetAlpha(float alpha) {
  // The field is written too, so a later Initialize keeps this opacity.
  skeletonColor.a = alpha;
  if (skeleton) skeleton->color.a = alpha;
}

void SkeletonRenderer::SetColor(Color c) {
  skeletonColor = c;
  if (skeleton) skeleton->color = c;
}

void SkeletonRenderer::ApplyPose() {
  if (!skeleton) return;
  state->Apply(*skeleton);
  // World transforms derive from the local pose, so this must follow Apply.
  skeleton->UpdateWorldTransform();
}

void SkeletonRenderer::InitializeIfNamed() {
  if (!skeletonDataName.empty()) Initialize(false);
}

void SkeletonRenderer::Tick() {
  if (!state) return;
  const float dt = unscaledTime ? Time::unscaledDeltaTimeFor(SkeletonObject()) : Time::deltaTime();
  ticking = true;
  AnimationState* running = state.get();
  running->Update(dt * timeScale);
  ticking = false;
  retired.reset();
}

template <class F>
void SkeletonRenderer::ForEachDrawnSlot(const Affine2& skeletonToScreen, Color tint, F&& use) const {
  // With no skeleton this is all zeros, and the next line returns before anything is dereferenced.
  const Color whole{skeleton ? skeleton->color.r * tint.r : 0.f, skeleton ? skeleton->color.g * tint.g : 0.f,
                    skeleton ? skeleton->color.b * tint.b : 0.f, skeleton ? skeleton->color.a * tint.a : 0.f};
  if (!skeleton || whole.a <= 0.f) return;
  const SkeletonData& data = skeleton->Data();
  const auto& slots = skeleton->Slots();
  const auto& bones = skeleton->Bones();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Skeleton::Slot& slot = slots[i];
    if (slot.part < 0) continue;
    const SkeletonData::Part& part = data.Parts()[static_cast<size_t>(slot.part)];
    const SkeletonData::SkinEntry skinEntry = skeleton->SkinEntryFor(static_cast<int>(i));
    // The skin's tint goes with the part the skin lists. If the slot currently shows another part,
    // such as one set by an attachment key, that tint is not used.
    const Color skin = skinEntry.part == slot.part ? skinEntry.tint : Color::white();
    const Color c{whole.r * slot.color.r * part.color.r * skin.r, whole.g * slot.color.g * part.color.g * skin.g,
                  whole.b * slot.color.b * part.color.b * skin.b, whole.a * slot.color.a * part.color.a * skin.a};
    if (c.a <= 0.f) continue;

    const float rad = part.rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Affine2 partLocal{cs, sn, -sn, cs, part.offset.x, part.offset.y};
    // Applied right to left: the part's rotation and offset, then its bone, then the screen.
    const Affine2 m = skeletonToScreen * bones[static_cast<size_t>(slot.data->bone)].world * partLocal;

    const float w = part.size.x, h = part.size.y;
    // The pivot lands on the local origin: width 2 with pivot 0.25 spans -0.5 to 1.5.
    const float left = -part.pivot.x * w, right = (1.f - part.pivot.x) * w;
    const float bottom = -part.pivot.y * h, top = (1.f - part.pivot.y) * h;
    const Vector2 corners[4] = {m.Apply({left, top}), m.Apply({right, top}), m.Apply({right, bottom}),
                                m.Apply({left, bottom})};
    // Measures the transformed edges, so rotation alone does not enlarge the picture. Edges of
    // 299.2 and 150 pixels give a long side of 300; a slot scaled to nothing gives 0 and is
    // skipped.
    const float pxW = m.ApplyVector({w, 0.f}).Magnitude();
    const float pxH = m.ApplyVector({0.f, h}).Magnitude();
    const int longSide = static_cast<int>(std::ceil(std::max(pxW, pxH)));
    if (longSide <= 0) continue;
    use(part, corners, longSide, c);
  }
}

void SkeletonRenderer::WantSlots(const Affine2& skeletonToScreen, std::vector<ArtLibrary::Want>& out) const {
  // White leaves out the caller's tint, so pictures are listed even while that tint is fully
  // transparent.
  ForEachDrawnSlot(skeletonToScreen, Color::white(),
                   [&](const SkeletonData::Part& part, const Vector2(&)[4], int longSide, Color) {
                     out.push_back({part.art, longSide});
                   });
}

void SkeletonRenderer::DrawSlots(const Affine2& skeletonToScreen, Color tint) const {
  ForEachDrawnSlot(skeletonToScreen, tint,
                   [](const SkeletonData::Part& part, const Vector2(&corners)[4], int longSide, Color c) {
                     Texture tex = ArtLibrary::Get(part.art, longSide);
                     Draw::TextureQuad(tex, Draw::FullUv, corners, c);
                   });
}
