/*
 * Turns mouse, finger, wheel and key events into presses, drags, clicks and hover on widgets, and
 * draws the canvases as an overlay. HandleEvent feeds the pointer methods, and bound keys end in
 * the same Press and Release that touches use. `pointers` holds a record per pressed pointer id
 * from Press to Release, while mouseHover keeps the mouse's hover chain between presses. Handlers
 * can call back into the system, so records are copied or taken out of the map around those calls.
 * Frame retries keys that wait for their widget.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

using Frame = RectTransform::Frame;

// With requireActive false, a disabled or hidden component still counts and only one being
// destroyed is dropped. Release relies on this to deliver its pointer-up.
bool Live(const Component* c, bool requireActive) {
  return !c->IsDestroyRequested() && (!requireActive || c->isActiveAndEnabled());
}

// The nearest object from `from` up the parent chain with a live handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from, bool requireActive = true) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (const auto& c : go->Components())
      if (dynamic_cast<H*>(c.get()) && Live(c.get(), requireActive)) return go;
  }
  return nullptr;
}

// Calls every handler of kind H on the object. The list is taken first: a handler may add
// or destroy components, or hide the object, while the others wait their turn.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn, bool requireActive = true) {
  if (!go) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->Components())
    if (dynamic_cast<H*>(c.get()) && Live(c.get(), requireActive)) targets.emplace_back(c.get());
  for (const Ref<Component>& r : targets)
    if (Component* c = r.Get())
      if (Live(c, requireActive)) fn(*dynamic_cast<H*>(c));
  // Tells whether the object had handlers at the start, even if one of them was disabled before
  // its turn.
  return !targets.empty();
}

// A Graphic counts by its raycastTarget flag alone, but with the flag off another component on the
// same object can still make it a target. Handlers of hover alone do not.
bool IsRaycastTarget(const GameObject* go) {
  for (const auto& c : go->Components()) {
    if (!c->enabled() || c->IsDestroyRequested()) continue;
    if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
      if (g->raycastTarget) return true;
      continue;
    }
    if (dynamic_cast<const IPointerDownHandler*>(c.get()) || dynamic_cast<const IPointerUpHandler*>(c.get()) ||
        dynamic_cast<const IPointerClickHandler*>(c.get()) || dynamic_cast<const IDragHandler*>(c.get()) ||
        dynamic_cast<const IScrollHandler*>(c.get()))
      return true;
  }
  return false;
}

// `blocked` means the pointer passes through. A group with ignoreParentGroups starts afresh: under
// a parent with blocksRaycasts off, such a group with it on can be hit again.
bool GroupsBlock(const GameObject* go, bool blocked) {
  for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
  }
  return blocked;
}

bool Masks(const GameObject* go) {
  const RectMask* m = go->GetComponent<RectMask>();
  return m && m->enabled();
}

// Children are tested last-drawn first: the one on top takes the pointer.
GameObject* RaycastTree(const Transform* t, const Frame& frame, Vector2 p, bool blocked) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return nullptr;
  blocked = GroupsBlock(go, blocked);
  // Outside an enabled mask the whole subtree is skipped, including children that reach beyond the
  // rectangle.
  if (Masks(go) && !frame.ContainsScreenPoint(p)) return nullptr;
  const std::vector<Transform*>& kids = t->Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (GameObject* hit = RaycastTree(*it, frame.Child(*it), p, blocked)) return hit;
  // The object comes after its children because it is drawn beneath them. `blocked` stops only
  // this object, since a group further down may lift it.
  if (!blocked && IsRaycastTarget(go) && frame.ContainsScreenPoint(p)) return const_cast<GameObject*>(go);
  return nullptr;
}

bool Within(const GameObject* object, const GameObject* ancestor) {
  return object && ancestor && object->transform()->IsChildOf(ancestor->transform());
}

// Without overlap the result is an empty rectangle, not nullopt, which would mean no clipping.
// Spans 0..10 and 20..30 give x0 = 20, x1 = 10 and a width of 0.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void DrawTree(const Transform* t, const Frame& frame, float alpha, const std::optional<Rect>& clip) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; with ignoreParentGroups the inner group
  // stays at 0.5.
  for (const CanvasGroup* g : go->GetComponents<CanvasGroup>())
    if (g->enabled()) alpha = g->ignoreParentGroups ? Mathf::Clamp01(g->alpha) : alpha * Mathf::Clamp01(g->alpha);
  if (alpha <= 0.f) return;
  Frame f = frame;
  // The scale is applied only to the drawing frame, and children inherit it through f. RaycastTree
  // uses the unscaled frame, so the hit area does not change with the drawn size.
  if (const Selectable* s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
    const float k = s->DrawScale();
    if (k != 1.f) f.toScreen = f.toScreen * Affine2{k, 0.f, 0.f, k, 0.f, 0.f};
  }
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled()) g->OnDraw({f, alpha});
  // The object's own graphics are already drawn under the outer clip; its mask narrows the clip
  // for the children only.
  std::optional<Rect> inner = clip;
  const bool masks = Masks(go);
  if (masks) {
    const Rect r = f.ScreenRect();
    inner = clip ? Intersect(*clip, r) : std::optional<Rect>(r);
    Draw::SetClip(*inner);
  }
  for (const Transform* child : t->Children()) DrawTree(child, f.Child(child), alpha, inner);
  // Puts the outer clip back, or siblings drawn next would be cut to this mask.
  if (masks) {
    if (clip) Draw::SetClip(*clip);
    else Draw::ClearClip();
  }
}

}  // namespace

UISystem::UISystem() {
  overlay = RenderSystem::AddOverlay(kOverlayOrder, [this] { DrawCanvases(); });
}

UISystem::~UISystem() {
  // The overlay callback captures `this`, so it must not outlive the system.
  RenderSystem::RemoveOverlay(overlay);
  if (focused) SDL_StopTextInput();
}

void UISystem::Frame(float, float) {
  if (!overlayAdded) {
    overlayAdded = true;
    World::Get().System<RenderSystem>();  // the overlay needs someone to draw the world first
  }
  RetryWaitingKeys();
}

// Works in two passes. Held bindings whose pointer is gone or whose widget is gone or inactive
// move from heldKeys to waitingKeys, then the waiting keys are tried again. Keys bound without
// BindHeldKey stay in heldKeys until KeyUp.
void UISystem::RetryWaitingKeys() {
  // A held key whose widget let it go (hidden under it) waits for the widget to come back.
  for (auto it = heldKeys.begin(); it != heldKeys.end();) {
    GameObject* widget = it->second.widget.Get();
    const int id = it->second.pointerId;
    if (IsHeldBinding(it->first) && (!pointers.count(id) || !widget || !widget->activeInHierarchy())) {
      if (std::find(waitingKeys.begin(), waitingKeys.end(), it->first) == waitingKeys.end())
        waitingKeys.push_back(it->first);
      it = heldKeys.erase(it);
      // Neither a click nor a hit test: the press is only let go, at its last position.
      if (auto p = pointers.find(id); p != pointers.end()) Release(id, p->second.data.position, false, false);
    } else {
      ++it;
    }
  }
  // While a text field has focus, waiting keys stay queued, so typing does not press widgets.
  if (waitingKeys.empty() || focused.Get()) return;
  // In the order they were pressed, so the direction pressed last is pressed last again.
  const std::vector<SDL_Keycode> waiting = waitingKeys;
  // Walks a copy because pressed keys leave waitingKeys inside the loop. Role shortcuts are left
  // out, so a waiting key presses only a widget from its own bindings.
  for (SDL_Keycode key : waiting)
    if (PressBound(key, false)) waitingKeys.erase(std::find(waitingKeys.begin(), waitingKeys.end(), key));
}

// ---- hit testing ------------------------------------------------------------------------

GameObject* UISystem::Raycast(Vector2 screen) const {
  const std::vector<Canvas*> canvases = Canvas::ActiveRoots();
  // Canvases are drawn in list order, so the search runs backwards to meet the topmost one first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = RaycastTree((*it)->transform(), (*it)->RootFrame(), screen, false)) return hit;
  return nullptr;
}

GameObject* UISystem::PressedObject(int pointerId) const {
  auto it = pointers.find(pointerId);
  return it == pointers.end() ? nullptr : it->second.data.pointerPress.Get();
}

// Judges by the centre point alone: the topmost hit there must lie within the widget, so a cover,
// a mask or a blocking group makes it unreachable.
bool UISystem::Reaches(GameObject* widget) const {
  if (!widget || !widget->activeInHierarchy()) return false;
  const Vector2 centre = RectTransform::FrameOf(widget->transform()).ScreenCenter();
  return Within(Raycast(centre), widget);
}

// ---- hover ------------------------------------------------------------------------------

void UISystem::UpdateHover(Pointer& p, GameObject* hit) {
  // The chain runs from the hit object up to its root. Moving between two buttons on one panel
  // sends exit to the first and enter to the second, while the panel, in both chains, hears
  // nothing.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
  const auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
    return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
  };
  const std::vector<Ref<GameObject>> old = std::move(p.hovered);
  // The new chain is stored before handlers run, and they get a copy of the event data, so their
  // edits do not reach the pointer's record.
  p.hovered = chain;
  PointerEventData data = p.data;
  for (const Ref<GameObject>& o : old)
    if (GameObject* go = o.Get(); go && !contains(chain, go))
      Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (const Ref<GameObject>& o : chain)
    if (GameObject* go = o.Get(); go && !contains(old, go))
      Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UISystem::ClearHover(Pointer& p) { UpdateHover(p, nullptr); }

// ---- pointers ---------------------------------------------------------------------------

void UISystem::Press(int pointerId, Vector2 screen, GameObject* hit, GameObject* directTarget) {
  Pointer p;
  if (pointerId == PointerEventData::kMousePointerId) {
    // The press takes over the mouse's hover chain, so widgets already under the cursor are not
    // entered a second time. Release hands it back.
    p.hovered = std::move(mouseHover.hovered);
    mouseHover.hovered.clear();
  }
  PointerEventData& d = p.data;
  d.pointerId = pointerId;
  d.position = screen;
  d.pressPosition = screen;
  d.eligibleForClick = true;
  d.fromKey = directTarget != nullptr;
  d.rawPointerPress = directTarget ? directTarget : hit;
  d.pointerCurrentRaycast = d.rawPointerPress;
  GameObject* from = d.rawPointerPress.Get();

  // A press outside the focused field ends typing before the pressed widget hears of it.
  if (InputField* field = focused.Get(); field && !Within(from, field->gameObject())) field->DeactivateInputField();
  UpdateHover(p, from);
  // Press and drag targets are searched for separately: a button inside a draggable list takes the
  // press while the list becomes the drag target. A click handler takes the press only if no down
  // handler is found.
  GameObject* press = FindHandler<IPointerDownHandler>(from);
  d.pointerPress = press ? press : FindHandler<IPointerClickHandler>(from);
  d.pointerDrag = FindHandler<IDragHandler>(from);
  // Stored before OnPointerDown runs, so a handler that asks for the pressed object or releases
  // the pointer finds this record.
  pointers[pointerId] = p;
  if (press) {
    PointerEventData local = p.data;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(local); });
  }
}

void UISystem::PointerDown(int pointerId, Vector2 screen) {
  // A second down for an id still pressed first lets the old press go without a click.
  if (pointers.count(pointerId)) Release(pointerId, pointers[pointerId].data.position, false, false);
  if (pointerId == PointerEventData::kMousePointerId) lastMouse = screen;
  Press(pointerId, screen, Raycast(screen), nullptr);
}

void UISystem::PointerMove(int pointerId, Vector2 screen) {
  if (pointerId == PointerEventData::kMousePointerId) lastMouse = screen;
  auto it = pointers.find(pointerId);
  // With nothing pressed, only the mouse has hover to update; a finger or key without a press is
  // ignored.
  if (it == pointers.end()) {
    if (pointerId == PointerEventData::kMousePointerId) {
      mouseHover.data.pointerId = pointerId;
      mouseHover.data.position = screen;
      UpdateHover(mouseHover, Raycast(screen));
    }
    return;
  }
  // Works on a copy, because a handler may release this pointer and erase its record. The copy is
  // written back at the end only if the id is still in the map.
  Pointer p = it->second;
  PointerEventData& d = p.data;
  d.delta = screen - d.position;
  d.position = screen;
  // A key's pointer stays on its widget instead of hitting whatever lies under the position.
  GameObject* hit = d.fromKey ? d.rawPointerPress.Get() : Raycast(screen);
  d.pointerCurrentRaycast = hit;
  UpdateHover(p, hit);
  GameObject* drag = d.pointerDrag.Get();
  if (drag && !d.dragging) {
    const float threshold = drag->GetComponent<Slider>() ? 0.f : kDragThresholdPixels;
    // The second test matters for sliders: with a threshold of 0, a move event that goes nowhere
    // would otherwise start a drag.
    if (Vector2::Distance(screen, d.pressPosition) >= threshold && screen != d.pressPosition) {
      d.dragging = true;
      // The first drag step covers the whole way from the press, so what is dragged
      // stays under the finger.
      d.delta = screen - d.pressPosition;
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // Whoever drags takes the pointer: the pressed button is let go without a click.
      GameObject* press = d.pointerPress.Get();
      if (press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); }, false);
        // Cleared so that Release sends no second pointer-up and no click to the button that lost
        // the pointer.
        d.pointerPress = nullptr;
      }
      // The click survives a drag only when the same object took both the press and the drag.
      d.eligibleForClick = press == drag && d.eligibleForClick;
    }
  }
  if (d.dragging && d.pointerDrag) Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
  if (auto again = pointers.find(pointerId); again != pointers.end()) again->second = std::move(p);
}

// Ends a press in a fixed order: pointer-up, click, end of drag, then hover. allowClick is off for
// forced releases, and without useHit there is no hit object, which also rules out a click.
void UISystem::Release(int pointerId, Vector2 screen, bool allowClick, bool useHit) {
  auto it = pointers.find(pointerId);
  if (it == pointers.end()) return;
  Pointer p = std::move(it->second);
  // The record leaves the map before handlers run, so a nested release of the same id finds
  // nothing and cannot send pointer-up twice.
  pointers.erase(it);
  PointerEventData& d = p.data;
  d.delta = screen - d.position;
  d.position = screen;
  GameObject* hit = useHit ? (d.fromKey ? d.rawPointerPress.Get() : Raycast(screen)) : nullptr;
  d.pointerCurrentRaycast = hit;
  // The release goes to whoever took the press, even if it was hidden meanwhile: a held
  // control must always learn that it was let go.
  GameObject* press = d.pointerPress.Get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); }, false);
  // A click needs the release to lead to the widget that took the press: sliding off a button
  // before letting go cancels it.
  if (allowClick && press && d.eligibleForClick && press->activeInHierarchy() &&
      FindHandler<IPointerClickHandler>(hit) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging)
    if (GameObject* drag = d.pointerDrag.Get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); }, false);
  // The mouse is still on screen after its button goes up, so its hover carries on in mouseHover.
  // Fingers and keys are gone, so their chain gets its exits.
  if (pointerId == PointerEventData::kMousePointerId && !d.fromKey) {
    mouseHover.hovered = std::move(p.hovered);
    mouseHover.data.pointerId = pointerId;
    mouseHover.data.position = screen;
    UpdateHover(mouseHover, useHit ? hit : Raycast(screen));
  } else {
    ClearHover(p);
  }
}

void UISystem::PointerUp(int pointerId, Vector2 screen) { Release(pointerId, screen, true, true); }

void UISystem::PointerUp(int pointerId) {
  auto it = pointers.find(pointerId);
  if (it != pointers.end()) Release(pointerId, it->second.data.position, true, true);
}

void UISystem::ReleaseAll() {
  // Keys are forgotten first, so RetryWaitingKeys does not press them again and a late KeyUp finds
  // nothing to release.
  heldKeys.clear();
  waitingKeys.clear();
  // Ids are gathered first because Release erases from the map; each is looked up again in case a
  // handler already released it.
  std::vector<int> ids;
  for (const auto& [id, p] : pointers) ids.push_back(id);
  for (int id : ids)
    if (auto it = pointers.find(id); it != pointers.end()) Release(id, it->second.data.position, false, false);
  fingers.clear();
}

void UISystem::Scroll(Vector2 screen, Vector2 steps) {
  // Needs no press, and climbs from the hit object: the wheel over a button in a scrolling list
  // reaches the list.
  GameObject* handler = FindHandler<IScrollHandler>(Raycast(screen));
  if (!handler) return;
  PointerEventData d;
  d.pointerId = PointerEventData::kMousePointerId;
  d.position = screen;
  d.scrollDelta = steps;
  Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(d); });
}

// On success the pointer stays down, and the caller must end it with PointerUp for the same id.
bool UISystem::PressWidget(int pointerId, GameObject* widget) {
  if (!Reaches(widget)) return false;
  PointerDown(pointerId, RectTransform::FrameOf(widget->transform()).ScreenCenter());
  return true;
}

// Presses and releases whatever is on top at the widget's centre. If something covers the widget,
// the cover receives the press and the result is false.
bool UISystem::Click(GameObject* widget) {
  if (!widget || !widget->activeInHierarchy()) return false;
  const Vector2 centre = RectTransform::FrameOf(widget->transform()).ScreenCenter();
  GameObject* expected = FindHandler<IPointerDownHandler>(widget);
  if (!expected) expected = FindHandler<IPointerClickHandler>(widget);
  const int id = PointerEventData::kClickPointerId;
  PointerDown(id, centre);
  // Must be read before PointerUp, which erases the record.
  const bool took = expected && PressedObject(id) == expected;
  PointerUp(id, centre);
  return took;
}

// ---- keys -------------------------------------------------------------------------------

void UISystem::BindKey(SDL_Keycode key, GameObject* widget) {
  if (!widget) {
    Log::ErrorF("ui: key \"{}\" bound to no widget; ignored", SDL_GetKeyName(key));
    return;
  }
  bindings[key].push_back({widget, {}});
}

void UISystem::BindKey(SDL_Keycode key, std::string pathOrName) {
  if (pathOrName.empty()) {
    // An empty name is refused because ResolveBinding would read it as a binding to a widget
    // reference.
    Log::ErrorF("ui: key \"{}\" bound to an empty widget name; ignored", SDL_GetKeyName(key));
    return;
  }
  bindings[key].push_back({nullptr, std::move(pathOrName)});
}

void UISystem::BindHeldKey(SDL_Keycode key, std::string pathOrName) {
  BindKey(key, std::move(pathOrName));
  if (!IsHeldBinding(key)) heldBindings.push_back(key);
}

bool UISystem::IsHeldBinding(SDL_Keycode key) const {
  return std::find(heldBindings.begin(), heldBindings.end(), key) != heldBindings.end();
}

// A press in progress is left in heldKeys, so the key's later KeyUp still releases its widget.
void UISystem::UnbindKey(SDL_Keycode key) {
  bindings.erase(key);
  roleKeys.erase(key);
  std::erase(heldBindings, key);
  std::erase(waitingKeys, key);
}
void UISystem::ClearKeyBindings() {
  bindings.clear();
  roleKeys.clear();
  heldBindings.clear();
  waitingKeys.clear();
}

// Names are looked up again at each use, so a widget created after the binding is found. A slash
// selects the path search: "Panel/Jump" goes by path, "Jump" by name.
GameObject* UISystem::ResolveBinding(const Binding& b) const {
  if (b.pathOrName.empty()) return b.widget.Get();
  World& w = World::Get();
  if (b.pathOrName.find('/') != std::string::npos) return w.FindObjectByPath(b.pathOrName);
  return w.FindObjectByName(b.pathOrName);
}

bool UISystem::KeyDown(SDL_Keycode key) {
  // A focused field takes all keys, including those it does nothing with, so typing cannot trigger
  // bindings.
  if (InputField* field = focused.Get()) {
    if (key == SDLK_BACKSPACE) field->Backspace();
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) field->DeactivateInputField();
    else if (key == SDLK_v && (SDL_GetModState() & KMOD_CTRL) && SDL_HasClipboardText()) {
      char* clip = SDL_GetClipboardText();
      if (clip) {
        field->AppendText(clip);
        SDL_free(clip);
      }
    }
    return true;
  }
  // A key already held or waiting is reported as taken but not pressed again.
  if (heldKeys.count(key)) return true;
  if (std::find(waitingKeys.begin(), waitingKeys.end(), key) != waitingKeys.end()) return true;
  if (PressBound(key)) return true;
  // No widget can take the key now, so it is queued for RetryWaitingKeys and still counts as
  // taken.
  if (IsHeldBinding(key)) {
    waitingKeys.push_back(key);
    return true;
  }
  return false;
}

// A role shortcut wins over plain bindings. These are tried in the order they were added, and the
// first reachable, interactable widget gets the press, so one key can serve buttons on different
// screens.
bool UISystem::PressBound(SDL_Keycode key, bool withRoles) {
  if (withRoles)
    if (auto r = roleKeys.find(key); r != roleKeys.end())
      if (GameObject* widget = RoleTarget(r->second)) {
        PressWith(key, widget);
        return true;
      }
  auto it = bindings.find(key);
  if (it == bindings.end()) return false;
  const std::vector<Binding> candidates = it->second;
  for (const Binding& b : candidates) {
    GameObject* widget = ResolveBinding(b);
    if (!widget || !Reaches(widget) || !CanvasGroup::EffectiveInteractable(widget)) continue;
    PressWith(key, widget);
    return true;
  }
  return false;
}

void UISystem::PressWith(SDL_Keycode key, GameObject* widget) {
  // A key keeps one pointer id for good, apart from the mouse's, the fingers' and the others'.
  int id = 0;
  if (auto k = keyPointerIds.find(key); k != keyPointerIds.end()) {
    id = k->second;
  } else {
    id = nextKeyPointer--;
    keyPointerIds[key] = id;
  }
  if (pointers.count(id)) Release(id, pointers[id].data.position, false, false);
  // Recorded before Press runs handlers, so a release they cause can find the key.
  heldKeys[key] = {id, widget};
  // Passing the widget as the direct target skips the hit test and marks the pointer as coming
  // from a key.
  Press(id, RectTransform::FrameOf(widget->transform()).ScreenCenter(), widget, widget);
}

void UISystem::BindRoleKey(SDL_Keycode key, KeyRole role) { roleKeys[key] = role; }

namespace {
void CollectShortcuts(const Transform* t, KeyRole role, std::vector<GameObject*>& out) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (const KeyShortcut* k = go->GetComponent<KeyShortcut>(); k && k->enabled() && k->Has(role))
    out.push_back(const_cast<GameObject*>(go));
  // Parents are added before their children, which matches DrawTree's order and lets RoleTarget
  // read the list backwards from the top.
  for (const Transform* child : t->Children()) CollectShortcuts(child, role, out);
}
}  // namespace

GameObject* UISystem::RoleTarget(KeyRole role) const {
  // Drawing order: the last one found is on top.
  std::vector<GameObject*> found;
  for (Canvas* c : Canvas::ActiveRoots()) CollectShortcuts(c->transform(), role, found);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const Selectable* s = (*it)->GetComponent<Selectable>();
    // An object without a Selectable qualifies too, as long as it can be reached and its groups
    // allow interaction.
    if ((!s || s->interactable) && Reaches(*it) && CanvasGroup::EffectiveInteractable(*it)) return *it;
  }
  return nullptr;
}

bool UISystem::KeyUp(SDL_Keycode key) {
  // A waiting key has no press of its own, so leaving the queue is all its release has to do.
  if (auto w = std::find(waitingKeys.begin(), waitingKeys.end(), key); w != waitingKeys.end()) {
    waitingKeys.erase(w);
    return true;
  }
  auto it = heldKeys.find(key);
  if (it == heldKeys.end()) return focused.Get() != nullptr;
  const HeldKey held = it->second;
  heldKeys.erase(it);
  auto p = pointers.find(held.pointerId);
  if (p == pointers.end()) return true;
  GameObject* widget = held.widget.Get();
  // A widget hidden since the press still gets its pointer-up, but no click. A visible one is
  // released at its present centre, even if it has moved.
  const bool click = widget && widget->activeInHierarchy();
  Release(held.pointerId, click ? RectTransform::FrameOf(widget->transform()).ScreenCenter() : p->second.data.position,
          click, click);
  return true;
}

void UISystem::TextInput(std::string_view utf8) {
  if (InputField* field = focused.Get()) field->AppendText(utf8);
}

void UISystem::SetFocus(InputField* field) {
  InputField* old = focused.Get();
  if (old == field) return;
  // Set before the old field is told, so a ClearFocus(old) made during its deactivation finds the
  // new field focused and leaves it alone.
  focused = field;
  if (old) old->DeactivateInputField();
  if (field) SDL_StartTextInput();
}

void UISystem::ClearFocus(InputField* field) {
  // Only the focused field can clear the focus; when nothing is focused, the call goes on to stop
  // text input.
  if (focused.Get() != field && focused) return;
  focused = nullptr;
  SDL_StopTextInput();
}

// ---- SDL events -------------------------------------------------------------------------

Vector2 UISystem::MousePosition(int x, int y) const {
  // Window coordinates become pixels: x = 100 at density 2 is 200.
  const float density = Graphics::PixelDensity();
  return {static_cast<float>(x) * density, static_cast<float>(y) * density};
}

int UISystem::FingerPointer(SDL_FingerID finger, bool create) {
  if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  // Finds the lowest id no finger uses: with 0 and 2 taken it returns 1. The break keeps the
  // loop's ++id from skipping past the free one.
  for (bool used = true; used; ++id) {
    used = false;
    for (const auto& [f, i] : fingers)
      if (i == id) used = true;
    if (!used) break;
  }
  fingers[finger] = id;
  return id;
}

int UISystem::PointerIdOfFinger(SDL_FingerID finger) const {
  auto it = fingers.find(finger);
  return it == fingers.end() ? -1 : it->second;
}

bool UISystem::HandleEvent(const SDL_Event& e) {
  const int mouse = PointerEventData::kMousePointerId;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // Touches also arrive as mouse events; the finger events already carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      PointerDown(mouse, MousePosition(e.button.x, e.button.y));
      return PressedObject(mouse) != nullptr;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      // Read before PointerUp, which removes the press it asks about.
      const bool wasDown = IsPointerDown(mouse);
      PointerUp(mouse, MousePosition(e.button.x, e.button.y));
      return wasDown;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      PointerMove(mouse, MousePosition(e.motion.x, e.motion.y));
      return IsPointerDown(mouse);
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // A flipped wheel reports opposite signs; multiplying by -1 turns them back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      Scroll(lastMouse, {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
      return IsPointerOverUI(lastMouse);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse pretending to be a finger
      const Vector2 screen = Canvas::ScreenSize();
      // SDL gives finger positions as fractions of the window: 0.5 on a 1920-pixel width is 960.
      const Vector2 at{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      if (e.type == SDL_FINGERDOWN) {
        const int id = FingerPointer(e.tfinger.fingerId, true);
        PointerDown(id, at);
        return PressedObject(id) != nullptr;
      }
      const int id = FingerPointer(e.tfinger.fingerId, false);
      // Without an id the finger was never seen going down, or ReleaseAll has forgotten it, so its
      // moves and its lift are ignored.
      if (id < 0) return false;
      if (e.type == SDL_FINGERMOTION) {
        PointerMove(id, at);
        return true;
      }
      PointerUp(id, at);
      // The id is freed only after the release, so no other finger can be given it while handlers
      // run.
      fingers.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
      // Key repeats pass only while typing, where holding Backspace keeps deleting. Otherwise they
      // count as taken if the key holds a widget, and press nothing.
      if (e.key.repeat && !focused) return heldKeys.count(e.key.keysym.sym) != 0;
      // The step a key reaches the game on: what a scripted player checks its timing by.
      if (Trace::Enabled()) Trace::Text("key", std::string(SDL_GetKeyName(e.key.keysym.sym)) + " down");
      return KeyDown(e.key.keysym.sym);
    case SDL_KEYUP:
      if (Trace::Enabled()) Trace::Text("key", std::string(SDL_GetKeyName(e.key.keysym.sym)) + " up");
      return KeyUp(e.key.keysym.sym);
    case SDL_TEXTINPUT:
      if (!focused) return false;
      TextInput(e.text.text);
      return true;
    case SDL_WINDOWEVENT:
      // Key and button releases may not arrive once the window loses focus, so held controls are
      // let go here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAll();
      return false;
    default:
      return false;
  }
}

// ---- drawing ----------------------------------------------------------------------------

void UISystem::DrawCanvases() {
  // Each root starts at full opacity with no clip, and a later canvas covers an earlier one.
  for (Canvas* c : Canvas::ActiveRoots()) DrawTree(c->transform(), c->RootFrame(), 1.f, std::nullopt);
}
