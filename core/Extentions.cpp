/*
 * Null-tolerant setters and item lookups, plus small calculations on vectors, angles and time. No
 * state is kept here: each item lookup asks the world's services for the IPlayerRecord again, so
 * it follows whichever one is up at that moment. The calculations depend on their arguments alone.
 */
#include "core/Extentions.h"

#include <fmt/format.h>

#include "core/IPlayerRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Extentions::SetSprite(Image* image, const std::string& sprite) {
  if (image && !sprite.empty()) image->SetSprite(sprite);
}

void Extentions::SetSprite(SpriteRenderer* renderer, const std::string& sprite) {
  if (renderer && !sprite.empty()) renderer->sprite = sprite;
}

void Extentions::SetText(Text* text, const std::string& content) {
  if (text && !content.empty()) text->SetText(content);
}

void Extentions::SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Switches the whole object the component sits on, so its other components go with it.
void Extentions::SetActive(Component* component, bool active) {
  if (component && component->gameObject()) component->gameObject()->SetActive(active);
}

const ItemData* Extentions::GetItemDataByItemID(ItemID id) {
  const IPlayerRecord* record = IPlayerRecord::Get();
  return record ? record->ItemDataOf(id) : nullptr;
}

ItemStack* Extentions::GetItemSaveByItemID(ItemID id) {
  IPlayerRecord* record = IPlayerRecord::Get();
  return record ? record->StackOf(id) : nullptr;
}

Direct Extentions::GetDirectionCollider(Vector2 center, Vector2 posColl, float topbotton, float leftright) {
  // Angles come out of float trigonometry a hair off (a point at exactly 45 degrees reads
  // 45.000001); the slack keeps a point on a border on the side it is meant for.
  constexpr float kAngleSlack = 1e-3f;
  // Normalising leaves only the direction, so distance plays no part. From (0,0) to (1,-1) the
  // angle to down is 45: with topbotton 45 that is Bottom, with topbotton 40 and leftright 45 it
  // is Right.
  const Vector2 d = (posColl - center).Normalized();
  // A zero vector has no direction: it is at angle 0 to every axis.
  auto within = [&d](Vector2 axis, float limit) {
    const float angle = d.SqrMagnitude() == 0.f ? 0.f : Vector2::Angle(d, axis);
    return angle <= limit + kAngleSlack;
  };
  if (within(Vector2::down(), topbotton)) return Direct::Bottom;
  if (within(Vector2::up(), topbotton)) return Direct::Top;
  if (within(Vector2::right(), leftright)) return Direct::Right;
  // Left takes whatever the three tests refuse: with both limits at 30, a point 45 degrees up and
  // to the right ends here too.
  return Direct::Left;
}

void Extentions::KillTween(const TweenHandle& tween) {
  // A paused tween is stopped too: whoever kills it does not want it resumed later.
  if (tween.IsActive()) tween.Kill(false);
}

std::vector<ItemStack> Extentions::GetMutiItemStack(std::span<const ItemStack> lstStack, int Muti) {
  std::vector<ItemStack> result;
  result.reserve(lstStack.size());
  for (const ItemStack& stack : lstStack) result.push_back(stack.Mutiple(Muti));
  return result;
}

Vector2 Extentions::GetVecterDirect(Direct direct) {
  switch (direct) {
    case Direct::Top:
      return Vector2::up();
    case Direct::Bottom:
      return Vector2::down();
    case Direct::Right:
      return Vector2::right();
    case Direct::Left:
      return Vector2::left();
    case Direct::None:
      break;
  }
  return Vector2::zero();
}

float Extentions::GetTimeBySpeed(Vector3 point_1, Vector3 point_2, float speed) {
  // Negated rather than written as speed <= 0 so that NaN, which fails every comparison, is caught
  // as well.
  if (!(speed > 0.f)) {
    Log::ErrorF("GetTimeBySpeed: speed must be above 0 (got {}); the move takes no time", speed);
    return 0.f;
  }
  return Vector3::Distance(point_1, point_2) / speed;
}

std::string Extentions::GetLocaline(int timeSecend) {
  // Division and remainder keep the sign, so -5 would otherwise print a negative seconds part. 125
  // gives 2 and 5, shown as "02:05".
  if (timeSecend < 0) timeSecend = 0;
  return fmt::format("{:02d}:{:02d}", timeSecend / 60, timeSecend % 60);
}
