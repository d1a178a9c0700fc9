#pragma once
// Confetti over the win screen: paper bits in the game's bright colours fall, sway and spin
// across the object's rectangle, and start again at the top. The pieces are made once, when
// the effect first shows; showing the object starts a fresh burst from the top.
//
// Content: { "type": "UIConfetti", "count": 70, "fallSpeed": 260 } on an object whose
// RectTransform covers the area to fill.
#include <random>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RectTransform;

class UIConfetti : public Component {
  RQ_COMPONENT(UIConfetti)

 public:
  int count = 60;
  // Canvas units per second.
  float fallSpeed = 240.f;
  // Pieces are this size, canvas units (height is half the width).
  float pieceSize = 26.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("count", &UIConfetti::count);
    f.Add("fallSpeed", &UIConfetti::fallSpeed);
    f.Add("pieceSize", &UIConfetti::pieceSize);
  }

  int PieceCount() const { return static_cast<int>(pieces.size()); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    Ref<RectTransform> rect;
    Vector2 position;
    float speed = 0.f;
    float swayPhase = 0.f;
    float spin = 0.f;
    float angle = 0.f;
  };
  void Respawn(Piece& piece, bool anywhere);

  std::vector<Piece> pieces;
  std::mt19937 random{1729};
  float time = 0.f;
};
