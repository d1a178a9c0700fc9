#include "meta/BallPreview.h"

#include <cctype>

#include "core/IPlayerRecord.h"
#include "data/ItemData.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"

void BallPreview::ShowSkin(SkeletonRenderer* view, const ItemData* ball) {
  if (!view || !ball) return;
  view->initialSkinName = std::to_string(ball->BallID);
  view->Initialize(true);
}

void BallPreview::Play(SkeletonRenderer* view, std::string_view animation) {
  if (!view || animation.empty()) return;
  if (AnimationState* state = view->GetAnimationState()) state->SetAnimation(0, animation, true);
}

void BallPreview::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string BallPreview::EventName(std::string_view prefix, const std::string& itemName) {
  std::string name(prefix);
  for (char c : itemName) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool BallPreview::Holds(ItemID id) {
  // Asking must not write: a lookup through the stack accessor would leave an empty stack
  // of every item ever asked about in the saved record.
  IPlayerRecord* record = IPlayerRecord::Get();
  return record && record->Holds(ItemStack(id, 1));
}
