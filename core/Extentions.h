#pragma once
// Stateless helpers every part of the game reaches for: contact sides, vectors, item
// lookups, time texts and setters that quietly skip what is missing.
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Direct.h"
#include "core/ItemID.h"
#include "core/ItemStack.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Component;
class ItemData;
class GameObject;
class Image;
class SpriteRenderer;
class Text;

class Extentions {
 public:
  // The element at `index`, -1 meaning the last one; nullptr below -1, at or past the end,
  // and for -1 on an empty sequence.
  template <class Seq>
  static auto GetObjByIndex(Seq& sequence, int index) -> decltype(&*std::begin(sequence)) {
    const auto count = static_cast<int64_t>(std::size(sequence));
    int64_t at = index;
    if (index == -1) at = count - 1;
    if (at < 0 || at >= count) return nullptr;
    return &*(std::begin(sequence) + at);
  }

  // Picture and text setters: nothing happens when the target is missing or the new
  // value is empty (a half-authored page keeps what it shows).
  static void SetSprite(Image* image, const std::string& sprite);
  static void SetSprite(SpriteRenderer* renderer, const std::string& sprite);
  static void SetText(Text* text, const std::string& content);
  static void SetActive(GameObject* object, bool active);
  static void SetActive(Component* component, bool active);

  // The catalog entry of an item; nullptr when the data manager or the entry is missing.
  static const ItemData* GetItemDataByItemID(ItemID id);
  // The player's stack of an item, created with amount 0 when never held; nullptr without
  // a data manager. Valid until the inventory next grows.
  static ItemStack* GetItemSaveByItemID(ItemID id);

  // Where `posColl` lies as seen from `center`: Bottom within `topbotton` degrees of
  // straight down, else Top within `topbotton` of straight up, else Right within
  // `leftright` of straight right, else Left. Bottom is tried first, so a point on the
  // border between bottom and a side counts as Bottom (a ball landing on a corner lands),
  // and so does a point on the centre itself.
  static Direct GetDirectionCollider(Vector2 center, Vector2 posColl, float topbotton, float leftright);
  static Direct GetDirectionCollider(Vector3 center, Vector3 posColl, float topbotton, float leftright) {
    return GetDirectionCollider(center.xy(), posColl.xy(), topbotton, leftright);
  }

  // Stops a tween without its completion; an ended or empty handle is fine.
  static void KillTween(const TweenHandle& tween);

  // A new list with every amount multiplied (ids and order kept; saturating).
  static std::vector<ItemStack> GetMutiItemStack(std::span<const ItemStack> lstStack, int Muti);

  // Unit vector of a side: up, down, right, left; zero for None and anything unknown.
  static Vector2 GetVecterDirect(Direct direct);

  // Seconds a move between the points takes at `speed` units per second. A speed of 0 or
  // less cannot cover any distance: it is reported and the move takes no time, so a tween
  // built from it never gets an endless duration.
  static float GetTimeBySpeed(Vector3 point_1, Vector3 point_2, float speed);

  // "mm:ss", each part at least two digits, minutes not capped (7205 s -> "120:05").
  // A negative count (a deadline already passed) reads as "00:00".
  static std::string GetLocaline(int timeSecend);

  static Vector3 GetPointCenter(Vector3 pointI, Vector3 pointII) { return (pointI + pointII) * 0.5f; }

  // Balls are the ids 100 to 200.
  static bool IsBall(ItemID id) {
    const auto v = static_cast<int32_t>(id);
    return v >= 100 && v <= 200;
  }
};
