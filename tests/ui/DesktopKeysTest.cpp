// Desktop manners on the widgets: Esc goes to the top page's back button, Enter and Space to
// its default button (Space jumps when no page offers one), and a game pad drives the same
// keys from fake controller events.
#include <gtest/gtest.h>

#include "engine/input/GamePad.h"
#include "engine/ui/KeyShortcut.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

// Reuses a KeyShortcut already on the button, so marking it again changes the role instead of
// adding a second component. The button is handed back so that making and marking fit in one
// expression.
Button* Mark(Button* b, KeyRole role) {
  KeyShortcut* k = b->gameObject()->GetComponent<KeyShortcut>();
  if (!k) k = b->gameObject()->AddComponent<KeyShortcut>();
  k->Set(role);
  return b;
}

// A level's screen as the game binds it: held ball controls, the pause button marked "Back"
// (and Esc bound to it by name as well), Esc / Enter / Space on their roles.
class DesktopKeys : public UiTest {
 protected:
  // The canvas has to exist before the buttons placed on it, and the buttons before the logs
  // attached to them.
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    left = MakeButton("btn_Left", canvas->transform(), {-800, -400}, {200, 200});
    right = MakeButton("btn_Right", canvas->transform(), {-550, -400}, {200, 200});
    jump = MakeButton("btn_Jump", canvas->transform(), {800, -400}, {200, 200});
    pause = Mark(MakeButton("btn_pause", canvas->transform(), {850, 450}, {120, 120}), KeyRole::Back);
    for (auto [b, log] : {std::pair{left, &l}, {right, &r}, {jump, &j}, {pause, &p}}) log->Attach(b);
    Ui().BindHeldKey(SDLK_LEFT, "btn_Left");
    Ui().BindHeldKey(SDLK_RIGHT, "btn_Right");
    // Space is bound twice, to the jump button by name here and to the default role below. The
    // tests rely on the role winning while a page offers a default button, and on the name taking
    // over when none does.
    Ui().BindHeldKey(SDLK_SPACE, "btn_Jump");
    Ui().BindKey(SDLK_ESCAPE, "btn_pause");
    Ui().BindRoleKey(SDLK_ESCAPE, KeyRole::Back);
    Ui().BindRoleKey(SDLK_RETURN, KeyRole::Default);
    Ui().BindRoleKey(SDLK_SPACE, KeyRole::Default);
  }
  // A full-screen page with a dim backdrop that catches every press, its close button marked
  // "Back" and its main button "Default".
  GameObject* MakePage(const std::string& name, Button** close, Button** main) {
    // The image is as large as the canvas, so it covers the four controls. A page made later lies
    // over the earlier ones, which the Esc test uses to stack two.
    GameObject* page = MakeImage(name, canvas->transform(), {0, 0}, {1920, 1080}, Color{0, 0, 0, 0.5f});
    *close = Mark(MakeButton(name + "_Close", page->transform(), {400, 300}, {120, 120}), KeyRole::Back);
    *main = Mark(MakeButton(name + "_Main", page->transform(), {0, -200}, {300, 120}), KeyRole::Default);
    return page;
  }
  // Press and release with no frame in between, which is enough for a click. Tests that look at
  // the held state send the two halves themselves.
  void Tap(SDL_Keycode key) {
    Ui().KeyDown(key);
    Ui().KeyUp(key);
  }

  Canvas* canvas = nullptr;
  Button *left = nullptr, *right = nullptr, *jump = nullptr, *pause = nullptr;
  ButtonLog l, r, j, p;
};

TEST_F(DesktopKeys, EscClosesTheTopPageThenThePageBelowThenPauses) {
  Button *pauseClose, *resume, *langClose, *confirm;
  GameObject* pausePage = MakePage("Pause", &pauseClose, &resume);
  GameObject* language = MakePage("Language", &langClose, &confirm);
  ButtonLog pc, lc;
  pc.Attach(pauseClose);
  lc.Attach(langClose);
  // The page hides during the click itself, so the next Esc already finds the page below without a
  // frame being run.
  pauseClose->onClick.AddListener([&] { pausePage->SetActive(false); });
  langClose->onClick.AddListener([&] { language->SetActive(false); });

  Tap(SDLK_ESCAPE);
  EXPECT_EQ(lc.click, 1) << "the language page is on top";
  EXPECT_EQ(pc.click, 0);
  Tap(SDLK_ESCAPE);
  EXPECT_EQ(pc.click, 1) << "then the pause page under it";
  EXPECT_EQ(p.click, 0) << "the pause button was covered until now";
  Tap(SDLK_ESCAPE);
  EXPECT_EQ(p.click, 1) << "with no page left, Esc pauses";
}

TEST_F(DesktopKeys, EnterAndSpacePressThePagesDefaultButtonAndSpaceJumpsWithoutOne) {
  Button *close, *main;
  GameObject* page = MakePage("Win", &close, &main);
  ButtonLog m;
  m.Attach(main);
  Tap(SDLK_RETURN);
  EXPECT_EQ(m.click, 1);
  // Pressed without a release, to catch the moment when the button is down but the click has not
  // come yet.
  Ui().KeyDown(SDLK_SPACE);
  EXPECT_TRUE(main->IsPressed()) << "Space presses the default button while held";
  EXPECT_FALSE(jump->IsPressed());
  Ui().KeyUp(SDLK_SPACE);
  // The click comes on release: one from Enter and now one from Space.
  EXPECT_EQ(m.click, 2);
  EXPECT_EQ(j.down, 0);

  page->SetActive(false);
  Ui().KeyDown(SDLK_SPACE);
  EXPECT_TRUE(jump->IsPressed()) << "no page: Space is the jump control";
  Ui().KeyUp(SDLK_SPACE);
  EXPECT_EQ(j.click, 1);
  // The hidden page no longer offers its default button, and Enter has no second binding to fall
  // back on as Space does.
  Tap(SDLK_RETURN);
  EXPECT_EQ(m.click, 2) << "Enter has nothing to press in play";
  EXPECT_EQ(j.click, 1);
}

TEST_F(DesktopKeys, AHeldJumpWaitingForItsControlNeverPressesAPagesDefaultButton) {
  // Space held while the level loads (the controls hidden) waits for the jump control; a page
  // that shows meanwhile must not get that press, only a new press of Space.
  jump->gameObject()->SetActive(false);
  Ui().KeyDown(SDLK_SPACE);
  Button *close, *main;
  GameObject* page = MakePage("Offer", &close, &main);
  ButtonLog m;
  m.Attach(main);
  // A few frames with the page showing give the waiting press its chance to go astray.
  Step(3);
  EXPECT_EQ(m.down, 0);
  page->SetActive(false);
  jump->gameObject()->SetActive(true);
  // One step is enough for the waiting press to reach the control, with no second key-down sent.
  Step();
  EXPECT_TRUE(jump->IsPressed());
  Ui().KeyUp(SDLK_SPACE);
}

TEST_F(DesktopKeys, AButtonUnderAnotherPageOrNotInteractableIsSkipped) {
  Button *close, *main;
  MakePage("Shop", &close, &main);
  // The button stays visible on the top page, so being switched off is the one reason left to pass
  // it over.
  main->interactable = false;
  ButtonLog m;
  m.Attach(main);
  Tap(SDLK_RETURN);
  EXPECT_EQ(m.click, 0);
  EXPECT_EQ(Ui().RoleTarget(KeyRole::Default), nullptr);
  // The pause button carries the Back role too, but the page covers it, so the page's close button
  // is the answer.
  EXPECT_EQ(Ui().RoleTarget(KeyRole::Back), close->gameObject());
}

// ---- the game pad -----------------------------------------------------------------------

SDL_Event PadButton(SDL_JoystickID pad, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // The id tells one pad from another. The tests make up 1 and 2, so no real controller is needed.
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}

// Takes an int so that sums on the travel constants can be passed as they are. The value is
// narrowed to 16 bits, so it has to stay within -32768 to 32767.
SDL_Event PadStick(SDL_JoystickID pad, int value, Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL puts the instance id here, the same number the button and axis events carry,
  // so the pad can match it to what it holds.
  e.cdevice.which = pad;
  return e;
}

// Keeps the key bindings and controls of the fixture above, so pad input is checked against the
// same setup as the keyboard.
class GamePadKeys : public DesktopKeys {
 protected:
  // Also checks that the pad claims the event, which holds even for inputs that move no control.
  void Send(const SDL_Event& e) { EXPECT_TRUE(pad.HandleEvent(e, Ui())); }
  GamePad pad;
};

TEST_F(GamePadKeys, EachInputDrivesItsControl) {
  struct Case {
    const char* what;
    SDL_Event down, up;
    int control;  // 0 left, 1 right, 2 jump, 3 pause
  };
  const Case cases[] = {
      {"d-pad left", PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
       0},
      {"d-pad right", PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
       PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), 1},
      {"stick left", PadStick(1, -30000), PadStick(1, 0), 0},
      {"stick right", PadStick(1, 30000), PadStick(1, 0), 1},
      {"A", PadButton(1, SDL_CONTROLLER_BUTTON_A, true), PadButton(1, SDL_CONTROLLER_BUTTON_A, false), 2},
      {"B", PadButton(1, SDL_CONTROLLER_BUTTON_B, true), PadButton(1, SDL_CONTROLLER_BUTTON_B, false), 3},
      {"Start", PadButton(1, SDL_CONTROLLER_BUTTON_START, true), PadButton(1, SDL_CONTROLLER_BUTTON_START, false),
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* const controls[] = {left, right, jump, pause};
    Button* control = controls[c.control];
    Send(c.down);
    EXPECT_TRUE(control->IsPressed());
    // The input must reach its own control and none of the other three.
    for (Button* other : controls) {
      if (other != control) {
        EXPECT_FALSE(other->IsPressed());
      }
    }
    // The release also clears the way for the next row: a hold left over would fail that row's
    // check of the other controls.
    Send(c.up);
    EXPECT_FALSE(control->IsPressed());
  }
  EXPECT_EQ(p.click, 2) << "B and Start each pressed pause once";
  // Inputs a level has no use for are the pad's and change nothing.
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_Y, true));
  // A push far past the press travel, but on the vertical axis, so it must not be taken for left
  // or right.
  Send(PadStick(1, 30000, SDL_CONTROLLER_AXIS_LEFTY));
  for (Button* b : {left, right, jump, pause}) EXPECT_FALSE(b->IsPressed());
}

TEST_F(GamePadKeys, TheStickHasADeadZoneWithHysteresis) {
  Send(PadStick(1, GamePad::kPressTravel - 1));
  EXPECT_FALSE(right->IsPressed()) << "a resting thumb";
  Send(PadStick(1, GamePad::kPressTravel));
  EXPECT_TRUE(right->IsPressed());
  // Being between the two travels means held only because the stick came from above. Coming from
  // rest, the same value would not press, so the order of these sends matters.
  Send(PadStick(1, GamePad::kReleaseTravel + 1));
  EXPECT_TRUE(right->IsPressed()) << "still held between the two travels";
  Send(PadStick(1, GamePad::kReleaseTravel));
  EXPECT_FALSE(right->IsPressed());
  // Swung straight across, one side lets go as the other presses.
  Send(PadStick(1, 32767));
  // A single event takes the stick from one end to the other with no centre reading between, so it
  // has to cause both the release and the press.
  Send(PadStick(1, -32768));
  EXPECT_FALSE(right->IsPressed());
  EXPECT_TRUE(left->IsPressed());
  Send(PadStick(1, 0));
  // One press came from the slow push over the threshold and one from the swing.
  EXPECT_EQ(r.down, 2);
  EXPECT_EQ(l.down, 1);
}

TEST_F(GamePadKeys, ADirectionStaysHeldWhileAnySourceHoldsItAndAPulledPadLetsGo) {
  // Three sources end up holding right: the first pad's d-pad, its stick and the second pad's
  // d-pad. The first two then let go one after the other.
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
  Send(PadStick(1, 30000));
  Send(PadButton(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));  // a second pad
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  Send(PadStick(1, 0));
  EXPECT_TRUE(right->IsPressed()) << "the second pad still holds it";
  EXPECT_EQ(r.down, 1) << "one press for all the sources";
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(jump->IsPressed());
  // No button-up is sent for the second pad, so the removal alone has to end its hold.
  Send(PadRemoved(2));
  EXPECT_FALSE(right->IsPressed()) << "the pulled pad's hold goes with it";
  // The hold that ends with the pad counts as an ordinary release, so it clicks.
  EXPECT_EQ(r.click, 1);
  EXPECT_TRUE(jump->IsPressed()) << "the other pad's jump stays";
  // Both sides keep track of what is held, so both are cleared. The late button-up that follows
  // then finds nothing to release.
  pad.ReleaseAll();  // focus lost: the UI lets go of its own presses
  Ui().ReleaseAll();
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_EQ(j.click, 0) << "nothing is clicked by a release after focus loss";
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
  EXPECT_TRUE(jump->IsPressed()) << "a new press works again";
}

TEST_F(GamePadKeys, OnAPageTheButtonsAnswerIt) {
  Button *close, *main;
  GameObject* page = MakePage("Pause", &close, &main);
  ButtonLog c, m;
  c.Attach(close);
  m.Attach(main);
  close->onClick.AddListener([&] { page->SetActive(false); });
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_EQ(m.click, 1) << "A is the page's default button";
  // In play A is the jump control; with a page open the press goes to the page alone.
  EXPECT_EQ(j.down, 0);
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_B, true));
  Send(PadButton(1, SDL_CONTROLLER_BUTTON_B, false));
  EXPECT_EQ(c.click, 1) << "B closes the page";
  // The B press that closes the page must not also reach the pause button it uncovers.
  EXPECT_EQ(p.click, 0);
  // Calls the pad directly because Send expects the event to be claimed.
  EXPECT_FALSE(pad.HandleEvent(SDL_Event{SDL_KEYDOWN}, Ui())) << "not a pad's event";
}

}  // namespace
