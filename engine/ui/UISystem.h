#pragma once
// Pointer and key input for the canvases, and their drawing over the world.
//
// Pointers: the mouse (id -1) and every finger (ids 0, 1, ... in the order they touch)
// are tracked on their own, so one finger can hold "right" while another presses "jump".
// A press goes to the topmost widget under it (drawn last; canvas groups that do not block
// raycasts are looked through); its release goes to the same widget wherever the pointer
// is by then, and it is a click only when released over that widget. A drag that starts
// inside a scroll view takes the pointer over and the press is released without a click.
//
// The app feeds SDL events (HandleEvent); tests, replays and tools use the same paths
// through PointerDown / PointerMove / PointerUp / Click and KeyDown / KeyUp.
//
// Keys act as presses of the on-screen controls they are bound to: key down presses the
// widget, key up releases it (and clicks it). A key does nothing while its widget is
// hidden, covered by another widget, inside a group that is not interactable, or while a
// text field has the keyboard. Several widgets may share a key: the first one that can be
// pressed takes it (Esc for "pause" in a level and "close" on a page).
//
// A key bound to a role (BindRoleKey: Esc to "Back", Enter and Space to "Default") goes first
// to the topmost reachable button marked with a KeyShortcut of that role; only when there is
// none does it fall back to its plain bindings (Space then jumps).
//
// A key bound as held (the ball's controls) stays wanted while it is down: when nothing
// could take it at the press, or its widget was let go under it (hidden while the level
// loads or the ball revives), it presses its widget as soon as one can be pressed again.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

class Canvas;
class InputField;

class UISystem : public EngineSystem {
 public:
  // Movement in screen pixels before a pressed pointer starts dragging.
  static constexpr float kDragThresholdPixels = 12.f;
  // Where the canvases draw among the overlays of the renderer.
  static constexpr int kOverlayOrder = 100;

  UISystem();
  ~UISystem() override;

  // SDL events: mouse, touch, keys, text, focus loss. True when the UI used the event.
  bool HandleEvent(const SDL_Event& event);

  // Device-independent input; positions in screen pixels (y down).
  void PointerDown(int pointerId, Vector2 screen);
  void PointerMove(int pointerId, Vector2 screen);
  void PointerUp(int pointerId, Vector2 screen);
  void PointerUp(int pointerId);  // where it last was
  // Lets every held pointer and key go without clicks (focus loss: nothing stays held).
  void ReleaseAll();
  void Scroll(Vector2 screen, Vector2 wheelSteps);
  // Press and release at the widget's centre, through the normal hit test; true when the
  // widget (or the handler it belongs to) took the press, i.e. it was not hidden or covered.
  bool Click(GameObject* widget);
  // Press (and later release) a widget at its centre with a pointer of one's own (a
  // replay's scripted finger); false when something else is on top of it.
  bool PressWidget(int pointerId, GameObject* widget);

  bool KeyDown(SDL_Keycode key);
  bool KeyUp(SDL_Keycode key);
  void TextInput(std::string_view utf8);

  // Key bindings. By path ("Canvas/InGame/btn_Jump") or name, looked up at press time.
  void BindKey(SDL_Keycode key, GameObject* widget);
  void BindKey(SDL_Keycode key, std::string pathOrName);
  // A held control's key: presses its widget whenever one can be pressed while it is down.
  void BindHeldKey(SDL_Keycode key, std::string pathOrName);
  // The key presses the topmost reachable button marked with `role` before its other bindings.
  void BindRoleKey(SDL_Keycode key, KeyRole role);
  // The button a key of `role` would press now (nullptr: none on screen can be pressed).
  GameObject* RoleTarget(KeyRole role) const;
  void UnbindKey(SDL_Keycode key);
  void ClearKeyBindings();

  // The topmost object that takes pointers at `screen`, or nullptr.
  GameObject* Raycast(Vector2 screen) const;
  bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
  // The object holding a pointer's press (nullptr when that pointer is up).
  GameObject* PressedObject(int pointerId) const;
  bool IsPointerDown(int pointerId) const { return pointers.count(pointerId) != 0; }
  int PointerIdOfFinger(SDL_FingerID finger) const;

  // The text field that has the keyboard.
  InputField* FocusedField() const { return focused.Get(); }
  void SetFocus(InputField* field);
  void ClearFocus(InputField* field);

  // Draws every root canvas in order (called as the renderer's overlay).
  void DrawCanvases();

  void Frame(float deltaTime, float unscaledDeltaTime) override;
  // Presses the controls that held keys wait for, where they can be reached now. Each frame
  // does it; a page that uncovers controls mid-frame (the scene cover lifting) calls it too,
  // so the keys take hold before the next frame's steps.
  void RetryWaitingKeys();

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // the hit object and its parents
  };
  struct Binding {
    Ref<GameObject> widget;
    std::string pathOrName;
  };
  struct HeldKey {
    int pointerId;
    Ref<GameObject> widget;
  };

  void Press(int pointerId, Vector2 screen, GameObject* hit, GameObject* directTarget);
  void Release(int pointerId, Vector2 screen, bool allowClick, bool useHit);
  void UpdateHover(Pointer& p, GameObject* hit);
  void ClearHover(Pointer& p);
  GameObject* ResolveBinding(const Binding& b) const;
  bool Reaches(GameObject* widget) const;  // a press at its centre lands on it
  Vector2 MousePosition(int x, int y) const;
  int FingerPointer(SDL_FingerID finger, bool create);
  // withRoles false: only the plain bindings (a held key waiting for its control).
  bool PressBound(SDL_Keycode key, bool withRoles = true);
  void PressWith(SDL_Keycode key, GameObject* widget);
  bool IsHeldBinding(SDL_Keycode key) const;

  std::map<int, Pointer> pointers;
  Pointer mouseHover;  // the mouse while no button is down
  std::map<SDL_FingerID, int> fingers;
  std::map<SDL_Keycode, std::vector<Binding>> bindings;
  std::map<SDL_Keycode, HeldKey> heldKeys;
  std::map<SDL_Keycode, KeyRole> roleKeys;
  std::vector<SDL_Keycode> heldBindings;  // keys bound with BindHeldKey
  std::vector<SDL_Keycode> waitingKeys;   // held-control keys down that no widget has now
  std::map<SDL_Keycode, int> keyPointerIds;
  int nextKeyPointer = PointerEventData::kFirstKeyPointerId;
  Ref<InputField> focused;
  Vector2 lastMouse;
  RenderSystem::OverlayToken overlay = 0;
  bool overlayAdded = false;
};
