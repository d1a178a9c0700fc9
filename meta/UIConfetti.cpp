/*
 * Makes a fixed pool of image pieces once and moves them by hand each frame. Awake builds the
 * pool, OnEnable scatters it above the area, and Update moves each piece down and sends it back up
 * once it has left the bottom. Positions are measured from the centre of the area.
 */
#include "meta/UIConfetti.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

RQ_REGISTER_COMPONENT(UIConfetti)

namespace {
// The palette of the HUD and the home page.
constexpr Color kColors[] = {
    {1.f, 0.365f, 0.424f, 1.f}, {0.239f, 0.545f, 0.992f, 1.f}, {1.f, 0.812f, 0.2f, 1.f},
    {0.263f, 0.69f, 0.278f, 1.f}, {0.667f, 0.4f, 0.95f, 1.f}, {1.f, 0.6f, 0.2f, 1.f},
};
}  // namespace

void UIConfetti::Awake() {
  // A negative count makes no pieces, and a count of 1000 is cut to 400.
  const int made = std::clamp(count, 0, 400);
  pieces.reserve(static_cast<size_t>(made));
  for (int i = 0; i < made; ++i) {
    GameObject* bit = GameObject::Create("Confetti" + std::to_string(i), transform());
    auto* rect = bit->AddComponent<RectTransform>();
    rect->sizeDelta = {pieceSize, pieceSize * 0.5f};
    auto* image = bit->AddComponent<Image>();
    // The index wraps round the six colours, so piece 6 has the colour of piece 0 again.
    image->color = kColors[static_cast<size_t>(i) % std::size(kColors)];
    image->raycastTarget = false;
    Piece piece;
    piece.rect = rect;
    pieces.push_back(piece);
  }
}

void UIConfetti::Respawn(Piece& piece, bool anywhere) {
  RectTransform* area = gameObject()->GetComponent<RectTransform>();
  const Vector2 size = area ? area->Size() : Vector2{1920.f, 1080.f};
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // Shifting by half centres the spread: a width of 1920 gives x from -960 to 960.
  piece.position.x = (unit(random) - 0.5f) * size.x;
  // A fresh burst starts above the top edge and rains in; a recycled piece re-enters there.
  piece.position.y = size.y * 0.5f + (anywhere ? unit(random) * size.y * 0.6f : unit(random) * 80.f);
  // Speeds run from 0.6 to 1.4 times fallSpeed, so 240 gives 144 to 336.
  piece.speed = fallSpeed * (0.6f + 0.8f * unit(random));
  piece.swayPhase = unit(random) * 6.2832f;
  piece.spin = (unit(random) - 0.5f) * 720.f;
  piece.angle = unit(random) * 360.f;
}

void UIConfetti::OnEnable() {
  time = 0.f;
  for (Piece& piece : pieces) Respawn(piece, true);
}

void UIConfetti::Update() {
  RectTransform* area = gameObject()->GetComponent<RectTransform>();
  // The limit lies 40 units below the bottom edge: a height of 1080 gives -540 - 40 = -580.
  const float bottom = -(area ? area->Size().y : 1080.f) * 0.5f - 40.f;
  // Real time: the celebration does not freeze with the game's time scale.
  const float dt = Time::unscaledDeltaTime();
  time += dt;
  for (Piece& piece : pieces) {
    piece.position.y -= piece.speed * dt;
    piece.angle += piece.spin * dt;
    // Recycling comes before the transform is written, so the piece is drawn at its new place in
    // this same frame.
    if (piece.position.y < bottom) Respawn(piece, false);
    if (RectTransform* rect = piece.rect.Get()) {
      // The sway is added only to the drawn position and never stored, so it cannot build up into
      // a sideways drift.
      const float sway = std::sin(time * 2.2f + piece.swayPhase) * 40.f;
      Transform* t = rect->transform();
      t->SetLocalPosition({piece.position.x + sway, piece.position.y, 0.f});
      t->SetLocalEulerAngles({0.f, 0.f, piece.angle});
      // Turning paper: its height flickers as it spins.
      t->SetLocalScale({1.f, std::abs(std::cos(piece.angle * 0.0349f)) * 0.8f + 0.2f, 1.f});
    }
  }
}
