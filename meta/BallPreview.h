#pragma once
// Small shared steps of the pages that show a ball: dressing a skeleton in a ball's skin
// and filling a ball's name into a localised line.
#include <string>
#include <string_view>

#include "core/ItemID.h"

class ItemData;
class SkeletonRenderer;

class BallPreview {
 public:
  // Wears the skin of `ball` (its BallID in decimal) and re-initialises; nothing without both.
  static void ShowSkin(SkeletonRenderer* view, const ItemData* ball);
  // Plays `animation` looped on track 0 when the skeleton has it.
  static void Play(SkeletonRenderer* view, std::string_view animation);
  // The player holds at least one of `id` (a ball is owned, a one-time item is held).
  static bool Holds(ItemID id);
  static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
  // The analytics name of a ball: `prefix` then its name in upper case ("BUY_LAVA").
  static std::string EventName(std::string_view prefix, const std::string& itemName);
};
