#pragma once
// Small builders for UI tests: a canvas on a fixed screen and widgets placed in reference
// units from the canvas centre (y up).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  GameObject* go = GameObject::Create(name);
  Canvas* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

inline GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return go;
}

inline GameObject* MakeImage(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                             Color color = Color::white()) {
  GameObject* go = MakeRect(name, parent, position, size);
  go->AddComponent<Image>()->color = color;
  return go;
}

inline Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* go = MakeImage(name, parent, position, size);
  return go->AddComponent<Button>();
}

// Screen pixel of a reference point on a 1920x1080 screen (scale 1): centre origin, y up.
inline Vector2 Px(Vector2 reference) { return {960.f + reference.x, 540.f - reference.y}; }

// Counts the callbacks of a button.
struct ButtonLog {
  int down = 0;
  int up = 0;
  int click = 0;
  void Attach(Button* b) {
    b->onDown.AddListener([this] { ++down; });
    b->onUp.AddListener([this] { ++up; });
    b->onClick.AddListener([this] { ++click; });
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
  }
  void TearDown() override {
    World::Reset();
    Canvas::SetScreenSizeOverride(std::nullopt);
  }
  UISystem& Ui() { return World::Get().System<UISystem>(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(1.0 / 60);
  }
};

}  // namespace uitest
