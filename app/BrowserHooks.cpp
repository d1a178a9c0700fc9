// What the page's scripts may ask of the running game in the browser build: to save the
// player record (the page is being hidden or left), where a widget is on the screen and
// whether it is held (so a test can touch it as a finger would) and what the store holds (so a test can
// see that progress survived a reload).
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/GameBoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
std::string answer;  // the text handed back to the page, valid until the next call
}

extern "C" {

// The active widget at `path` ("Home/Canvas/.../btn_StartGame") or of that name: its
// bounding box in page pixels as JSON [left, top, width, height]; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* rq_widget_rect(const char* path) {
  answer.clear();
  World& world = World::Get();
  GameObject* object = world.FindObjectByPath(path);
  if (!object) object = world.FindObjectByName(path);
  if (!object || !object->activeInHierarchy()) return answer.c_str();
  const RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt) return answer.c_str();
  const Rect r = rt->ScreenRect();
  const float perPagePixel = Graphics::PixelDensity() > 0.f ? Graphics::PixelDensity() : 1.f;
  answer = nlohmann::json::array({r.x / perPagePixel, r.y / perPagePixel, r.width / perPagePixel, r.height / perPagePixel}).dump();
  return answer.c_str();
}

// 1 while the widget at `path` (or of that name) is held down by a finger, the mouse or a key.
EMSCRIPTEN_KEEPALIVE int rq_widget_pressed(const char* path) {
  World& world = World::Get();
  GameObject* object = world.FindObjectByPath(path);
  if (!object) object = world.FindObjectByName(path);
  const Selectable* s = object ? object->GetComponent<Selectable>() : nullptr;
  return s && s->IsPressed() ? 1 : 0;
}

// The page is hidden or left: the record is written now, as a phone app does when paused.
EMSCRIPTEN_KEEPALIVE void rq_save_record() { GameBoot::SaveRecord(); }

// The stored value of `key` as text ("" when absent).
EMSCRIPTEN_KEEPALIVE const char* rq_pref_text(const char* key) {
  answer = PlayerPrefs::GetAsText(key);
  return answer.c_str();
}
}
#endif
