/*
 * Tests how the UI system turns pointers, keys and SDL events into presses on widgets. A press is
 * first matched to the topmost widget under it, taking account of sibling order, canvas order and
 * canvas groups. That widget then owns the pointer until release, and a click counts only if the
 * release lands on it too. Keys go through the same press state, so a button held by both key and
 * pointer stays down until both let go. Positions passed to Px are measured from the screen
 * centre, while the SDL helpers take the units that SDL reports.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

class PointerInput : public UiTest {};

// Each pointer id carries its own pressed widget, so two fingers can hold two buttons
// independently.
TEST_F(PointerInput, OneFingerHoldsRightWhileAnotherPressesJump) {
  Canvas* canvas = MakeCanvas();
  Button* right = MakeButton("btn_Right", canvas->transform(), {-600, -300}, {200, 200});
  Button* jump = MakeButton("btn_Jump", canvas->transform(), {600, -300}, {200, 200});
  ButtonLog r, j;
  r.Attach(right);
  j.Attach(jump);

  Ui().PointerDown(0, Px({-600, -300}));
  Ui().PointerDown(1, Px({600, -300}));
  EXPECT_TRUE(right->IsPressed());
  EXPECT_TRUE(jump->IsPressed());
  EXPECT_EQ(Ui().PressedObject(0), right->gameObject());
  EXPECT_EQ(Ui().PressedObject(1), jump->gameObject());

  Ui().PointerUp(1, Px({600, -300}));
  EXPECT_EQ(j.down, 1);
  EXPECT_EQ(j.up, 1);
  EXPECT_EQ(j.click, 1);
  EXPECT_TRUE(right->IsPressed()) << "releasing jump must not let go of right";
  EXPECT_EQ(r.up, 0);

  // The finger slides off the right button before it lifts: the release still goes to it,
  // but it is no click.
  Ui().PointerMove(0, Px({-200, 0}));
  Ui().PointerUp(0, Px({-200, 0}));
  EXPECT_EQ(r.down, 1);
  EXPECT_EQ(r.up, 1);
  EXPECT_EQ(r.click, 0);
  EXPECT_FALSE(right->IsPressed());
}

TEST_F(PointerInput, APressReleasedOverAnotherWidgetClicksNeither) {
  Canvas* canvas = MakeCanvas();
  Button* a = MakeButton("a", canvas->transform(), {-300, 0}, {200, 200});
  Button* b = MakeButton("b", canvas->transform(), {300, 0}, {200, 200});
  ButtonLog la, lb;
  la.Attach(a);
  lb.Attach(b);
  // Uses pointer id -1, the one the other tests use for the mouse. Button a ends at x -200 and b
  // begins at 200, so the drag leaves the first completely and ends inside the second.
  Ui().PointerDown(-1, Px({-300, 0}));
  Ui().PointerMove(-1, Px({300, 0}));
  Ui().PointerUp(-1, Px({300, 0}));
  EXPECT_EQ(la.down, 1);
  EXPECT_EQ(la.up, 1);
  EXPECT_EQ(la.click, 0);
  // The sum is zero only if b received no event of the three kinds; a pointer pressed elsewhere
  // must not start or finish anything on it.
  EXPECT_EQ(lb.down + lb.up + lb.click, 0);
}

TEST_F(PointerInput, TheTopmostWidgetTakesThePointer) {
  Canvas* canvas = MakeCanvas();
  // Under spans x -150 to 150 and over spans -50 to 250. So 50 lies in both, -120 only in the
  // first, and the point at 800, 400 in neither.
  Button* under = MakeButton("under", canvas->transform(), {0, 0}, {300, 300});
  Button* over = MakeButton("over", canvas->transform(), {100, 0}, {300, 300});
  ButtonLog lu, lo;
  lu.Attach(under);
  lo.Attach(over);
  EXPECT_EQ(Ui().Raycast(Px({50, 0})), over->gameObject());   // both cover it: the later sibling
  EXPECT_EQ(Ui().Raycast(Px({-120, 0})), under->gameObject());  // only the first covers it
  EXPECT_EQ(Ui().Raycast(Px({800, 400})), nullptr);
  EXPECT_TRUE(Ui().Click(over->gameObject()));
  EXPECT_EQ(lo.click, 1);
  // Click aims at the centre of the widget, here 0, 0, and fails when something else is on top
  // there.
  EXPECT_FALSE(Ui().Click(under->gameObject())) << "its centre is covered";
  EXPECT_EQ(lu.click, 0);
  // Sibling order decides what is on top, and the change counts for the very next raycast without
  // a frame in between.
  under->transform()->SetAsLastSibling();  // bring to front
  EXPECT_EQ(Ui().Raycast(Px({50, 0})), under->gameObject());
  EXPECT_TRUE(Ui().Click(under->gameObject()));
  EXPECT_EQ(lu.click, 1);
}

TEST_F(PointerInput, ALabelOnAButtonPassesThePressToIt) {
  Canvas* canvas = MakeCanvas();
  Button* play = MakeButton("btn_Play", canvas->transform(), {0, 0}, {300, 120});
  GameObject* label = MakeRect("label", play->transform(), {0, 0}, {300, 120});
  label->AddComponent<Text>()->text = "Play";
  ButtonLog log;
  log.Attach(play);
  // A caption that catches pointers sits on the button; its handler is the button.
  GameObject* icon = MakeImage("icon", play->transform(), {0, 0}, {50, 50});
  EXPECT_EQ(Ui().Raycast(Px({0, 0})), icon);
  EXPECT_EQ(Ui().Raycast(Px({100, 0})), play->gameObject()) << "a label does not catch pointers by default";
  // The press lands on the icon, which has no handler, and passes up to the button above it in the
  // hierarchy. The release at 10 is still over the icon, so it counts as a click on the button.
  Ui().PointerDown(3, Px({0, 0}));
  Ui().PointerUp(3, Px({10, 0}));
  EXPECT_EQ(log.click, 1);
}

TEST_F(PointerInput, CanvasGroupsBlockOrLetThrough) {
  Canvas* canvas = MakeCanvas();
  Button* hud = MakeButton("btn_pause", canvas->transform(), {0, 0}, {200, 200});
  // The page spans -400 to 400 by -300 to 300 and comes after the HUD button, so it covers that
  // button's centre. Its own button is a child and lies above it.
  GameObject* page = MakeImage("page", canvas->transform(), {0, 0}, {800, 600});
  Button* close = MakeButton("btn_Close", page->transform(), {300, 200}, {100, 100});
  CanvasGroup* group = page->AddComponent<CanvasGroup>();
  ButtonLog lh, lc;
  lh.Attach(hud);
  lc.Attach(close);

  EXPECT_FALSE(Ui().Click(hud->gameObject())) << "the page covers the HUD";
  EXPECT_TRUE(Ui().Click(close->gameObject()));
  EXPECT_EQ(lc.click, 1);

  group->blocksRaycasts = false;  // e.g. while the page fades out
  EXPECT_TRUE(Ui().Click(hud->gameObject()));
  EXPECT_EQ(lh.click, 1);
  // The group's setting also reaches the widgets below it, so the close button can no longer be
  // hit.
  EXPECT_FALSE(Ui().Click(close->gameObject()));
  EXPECT_EQ(lc.click, 1);

  group->blocksRaycasts = true;
  group->interactable = false;  // blocks, but its buttons do nothing
  EXPECT_EQ(Ui().Raycast(Px({300, 200})), close->gameObject());
  Ui().Click(close->gameObject());
  EXPECT_EQ(lc.click, 1);
  // Down is still 1 from the first click: a group that is not interactable stops the press itself
  // and not merely the click.
  EXPECT_EQ(lc.down, 1);
  EXPECT_FALSE(close->IsInteractable());

  // A child group that ignores its parents catches pointers again.
  group->blocksRaycasts = false;
  CanvasGroup* own = close->gameObject()->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(Ui().Raycast(Px({300, 200})), close->gameObject());
  // Only the close button is caught again; at the centre the page still lets the pointer through
  // to the HUD button.
  EXPECT_EQ(Ui().Raycast(Px({0, 0})), hud->gameObject());
}

TEST_F(PointerInput, HigherCanvasesAreOnTop) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  Button* a = MakeButton("a", low->transform(), {0, 0}, {200, 200});
  Button* b = MakeButton("b", high->transform(), {0, 0}, {200, 200});
  EXPECT_EQ(Ui().Raycast(Px({0, 0})), b->gameObject());
  // The sorting order is read at raycast time, so dropping from 5 to -1 puts this canvas below the
  // other one at once.
  high->sortingOrder = -1;
  EXPECT_EQ(Ui().Raycast(Px({0, 0})), a->gameObject());
  high->gameObject()->SetActive(false);
  EXPECT_EQ(Ui().Raycast(Px({0, 0})), a->gameObject());
  low->gameObject()->SetActive(false);
  EXPECT_EQ(Ui().Raycast(Px({0, 0})), nullptr);
}

// Hiding a pressed button sends its release immediately. The real pointer release that follows
// must add neither a second release nor a click.
TEST_F(PointerInput, AButtonHiddenWhileHeldIsLetGoOnce) {
  Canvas* canvas = MakeCanvas();
  Button* right = MakeButton("btn_Right", canvas->transform(), {0, 0}, {200, 200});
  ButtonLog log;
  log.Attach(right);
  Ui().PointerDown(0, Px({0, 0}));
  right->gameObject()->SetActive(false);
  EXPECT_EQ(log.up, 1);
  Ui().PointerUp(0, Px({0, 0}));
  EXPECT_EQ(log.up, 1);
  EXPECT_EQ(log.click, 0);
  right->gameObject()->SetActive(true);
  EXPECT_FALSE(right->IsPressed());
}

TEST_F(PointerInput, KeysActAsPressesOfTheirWidgets) {
  Canvas* canvas = MakeCanvas();
  Button* right = MakeButton("btn_Right", canvas->transform(), {-600, -300}, {200, 200});
  Button* jump = MakeButton("btn_Jump", canvas->transform(), {600, -300}, {200, 200});
  ButtonLog r, j;
  r.Attach(right);
  j.Attach(jump);
  // Widgets can be bound by object, by path from the canvas or by plain name, and one widget may
  // have several keys.
  Ui().BindKey(SDLK_RIGHT, right->gameObject());
  Ui().BindKey(SDLK_d, "Canvas/btn_Right");
  Ui().BindKey(SDLK_SPACE, "btn_Jump");

  EXPECT_TRUE(Ui().KeyDown(SDLK_RIGHT));
  EXPECT_TRUE(right->IsPressed());
  EXPECT_TRUE(Ui().KeyDown(SDLK_SPACE));  // held right, jump at once
  EXPECT_TRUE(jump->IsPressed());
  EXPECT_TRUE(Ui().KeyDown(SDLK_SPACE));  // repeats change nothing
  EXPECT_EQ(j.down, 1);
  EXPECT_TRUE(Ui().KeyUp(SDLK_SPACE));
  EXPECT_EQ(j.up, 1);
  EXPECT_EQ(j.click, 1);
  EXPECT_TRUE(right->IsPressed());
  // The mouse on the same button and the key share it: it stays held until both let go.
  Ui().PointerDown(-1, Px({-600, -300}));
  // The mouse still holds the button, so releasing the key sends no release event; the mouse's own
  // release a few lines below sends the only one.
  Ui().KeyUp(SDLK_RIGHT);
  EXPECT_TRUE(right->IsPressed());
  EXPECT_EQ(r.up, 0);
  Ui().PointerUp(-1, Px({-600, -300}));
  EXPECT_EQ(r.up, 1);
  EXPECT_TRUE(Ui().KeyDown(SDLK_d));  // by path
  EXPECT_TRUE(right->IsPressed());
  Ui().KeyUp(SDLK_d);

  EXPECT_FALSE(Ui().KeyDown(SDLK_q)) << "unbound";
  // A covered or hidden control does not react to its key.
  GameObject* pause = MakeImage("PausePage", canvas->transform(), {0, 0}, {1920, 1080});
  EXPECT_FALSE(Ui().KeyDown(SDLK_SPACE));
  pause->SetActive(false);
  jump->gameObject()->SetActive(false);
  EXPECT_FALSE(Ui().KeyDown(SDLK_SPACE));
  // Neither the covered nor the hidden attempt was delivered, so the count stays at the single
  // press from above.
  EXPECT_EQ(j.down, 1);
}

TEST_F(PointerInput, AHeldControlsKeyPressesItsWidgetWheneverItCan) {
  Canvas* canvas = MakeCanvas();
  Button* right = MakeButton("btn_Right", canvas->transform(), {-600, -300}, {200, 200});
  ButtonLog r;
  r.Attach(right);
  // Unlike an ordinary binding, this one remembers that its key is down and presses the widget in
  // a later frame, once it can be pressed.
  Ui().BindHeldKey(SDLK_RIGHT, "btn_Right");
  right->gameObject()->SetActive(false);
  EXPECT_TRUE(Ui().KeyDown(SDLK_RIGHT)) << "taken, to wait for its widget";
  // A frame with the widget still hidden must not deliver the press; the waiting key is tried
  // again as frames run.
  Step();
  EXPECT_EQ(r.down, 0);
  right->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(right->IsPressed()) << "shown while the key is down";
  EXPECT_EQ(r.down, 1);
  // Hidden under the held key (the ball revives), it is let go and pressed again once shown.
  right->gameObject()->SetActive(false);
  // Hiding releases the button at once, although the key itself is still down.
  EXPECT_EQ(r.up, 1);
  Step();
  right->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(right->IsPressed());
  EXPECT_EQ(r.down, 2);
  EXPECT_TRUE(Ui().KeyUp(SDLK_RIGHT));
  EXPECT_FALSE(right->IsPressed());
  EXPECT_EQ(r.up, 2);
  // Let go while waiting, it presses nothing later.
  right->gameObject()->SetActive(false);
  Ui().KeyDown(SDLK_RIGHT);
  Ui().KeyUp(SDLK_RIGHT);
  right->gameObject()->SetActive(true);
  Step(3);
  EXPECT_FALSE(right->IsPressed());
  EXPECT_EQ(r.down, 2);
  // An ordinary key is simply not taken when its widget is away.
  Ui().BindKey(SDLK_ESCAPE, "btn_Right");
  right->gameObject()->SetActive(false);
  EXPECT_FALSE(Ui().KeyDown(SDLK_ESCAPE));
  right->gameObject()->SetActive(true);
  // The key was refused while the button was away, so showing the button again must not produce a
  // late press.
  Step();
  EXPECT_FALSE(right->IsPressed());
}

TEST_F(PointerInput, OneKeyForSeveralWidgetsGoesToTheOneOnScreen) {
  Canvas* canvas = MakeCanvas();
  Button* pause = MakeButton("btn_pause", canvas->transform(), {800, 400}, {100, 100});
  GameObject* page = MakeImage("PausePage", canvas->transform(), {0, 0}, {1920, 1080});
  Button* close = MakeButton("btn_Close", page->transform(), {0, 0}, {100, 100});
  ButtonLog lp, lc;
  lp.Attach(pause);
  lc.Attach(close);
  Ui().BindKey(SDLK_ESCAPE, pause->gameObject());
  // A second binding for the same key adds a candidate and does not replace the first.
  Ui().BindKey(SDLK_ESCAPE, close->gameObject());
  // Both buttons are active, but the full-screen page covers the pause button, so only the close
  // button can take the key.
  Ui().KeyDown(SDLK_ESCAPE);
  Ui().KeyUp(SDLK_ESCAPE);
  EXPECT_EQ(lc.click, 1);
  EXPECT_EQ(lp.click, 0);
  // With the page gone the close button goes too, and the same key now reaches the pause button.
  page->SetActive(false);
  Ui().KeyDown(SDLK_ESCAPE);
  Ui().KeyUp(SDLK_ESCAPE);
  EXPECT_EQ(lp.click, 1);
}

// Builds a zeroed touch event. SDL gives finger positions as fractions of the window from 0 to 1,
// so x 0.25 on a 1920-wide screen is pixel 480.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Builds a left-button event in window pixels. The which field tells a real mouse from the mouse
// events that SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST_F(PointerInput, SdlTouchAndMouseEventsBecomePointers) {
  Canvas* canvas = MakeCanvas();
  Button* left = MakeButton("btn_Left", canvas->transform(), {-480, 0}, {200, 200});  // screen x 480
  Button* jump = MakeButton("btn_Jump", canvas->transform(), {480, 0}, {200, 200});   // screen x 1440
  ButtonLog l, j;
  l.Attach(left);
  j.Attach(jump);

  // Fractions 0.25 and 0.75 land on pixels 480 and 1440, and 0.5 of the height is 540, so the
  // fingers meet the centres of the two buttons.
  EXPECT_TRUE(Ui().HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f)));
  EXPECT_TRUE(Ui().HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f)));
  // SDL's finger ids can be any number, so they are mapped to small pointer ids, with the lowest
  // free one given first.
  EXPECT_EQ(Ui().PointerIdOfFinger(77), 0);
  EXPECT_EQ(Ui().PointerIdOfFinger(91), 1);
  // SDL also reports the first touch as a mouse press; it must not press twice.
  EXPECT_FALSE(Ui().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 480, 540, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(left->IsPressed());
  EXPECT_TRUE(jump->IsPressed());
  Ui().HandleEvent(Finger(SDL_FINGERUP, 91, 0.75f, 0.5f));
  EXPECT_EQ(j.click, 1);
  EXPECT_TRUE(left->IsPressed());
  // A new finger takes the free id again.
  Ui().HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
  EXPECT_EQ(Ui().PointerIdOfFinger(12), 1);

  // Losing focus lets every pointer go, so nothing stays held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // At this point fingers 77 and 12 are both down. Each button gets a release but no click, since
  // the player did not complete a tap.
  Ui().HandleEvent(focus);
  EXPECT_FALSE(left->IsPressed());
  EXPECT_FALSE(jump->IsPressed());
  EXPECT_EQ(l.up, 1);
  EXPECT_EQ(l.click, 0);

  EXPECT_TRUE(Ui().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 480, 540)));
  EXPECT_TRUE(Ui().HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 480, 540)));
  EXPECT_EQ(l.click, 1);
  // Both buttons span y 440 to 640, so a press at y 100 meets no widget, and the event is reported
  // as not handled.
  EXPECT_FALSE(Ui().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 960, 100))) << "nothing there";
  Ui().HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 960, 100));
}

TEST_F(PointerInput, MouseHoverHighlightsAndPressTints) {
  Canvas* canvas = MakeCanvas();
  Button* b = MakeButton("b", canvas->transform(), {0, 0}, {200, 200});
  Step();
  EXPECT_EQ(b->CurrentTint(), b->normalColor);
  // Hovering needs no press: moving the pointer over the button is enough, and the tint follows
  // without another frame.
  Ui().PointerMove(-1, Px({0, 0}));
  EXPECT_TRUE(b->IsHighlighted());
  EXPECT_EQ(b->CurrentTint(), b->highlightedColor);
  Ui().PointerDown(-1, Px({0, 0}));
  EXPECT_EQ(b->CurrentTint(), b->pressedColor);
  EXPECT_LT(b->DrawScale(), 1.f);
  Ui().PointerUp(-1, Px({0, 0}));
  // The mouse is still over the button after the release, so it falls back to highlighted and not
  // to normal.
  EXPECT_TRUE(b->IsHighlighted());
  Ui().PointerMove(-1, Px({700, 0}));
  EXPECT_FALSE(b->IsHighlighted());
  b->interactable = false;
  EXPECT_EQ(b->CurrentTint(), b->disabledColor);
  // The button's image has to draw with the same disabled colour, so the tint reaches the picture
  // and is not only reported by the button.
  EXPECT_EQ(b->GetComponent<Image>()->DrawColor(1.f), b->disabledColor);
}

}  // namespace
