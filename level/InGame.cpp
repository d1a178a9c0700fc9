/*
 * Turns the controls into ball movement and the game's state into HUD elements. Init wires the
 * callbacks once, and they read `controlled` at each use, so BindControls can swap the ball
 * without touching the buttons. The boss event, the text placeholder callback and the skill timer
 * service are taken in OnEnable and given back in OnDisable, while the lives event connected in
 * Init stays on. HanderUI refreshes the caption and the boss display from the game manager's
 * current map.
 */
#include "level/InGame.h"

#include <fmt/format.h>

#include <cmath>

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "ball/ButtonKey.h"
#include "core/CountdownTimer.h"
#include "core/EventDispatcher.h"
#include "data/Map.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/IBoss.h"
#include "level/InGameManager.h"
#include "level/PausePage.h"

RQ_REGISTER_COMPONENT(InGame)

namespace {
using BossChange = EventStruct::BossChange;

// A control's action on the ball bound to the HUD: no lookup per press or held step.
ButtonKey::Action Drive(const InGame* hud, void (BallMove::*operation)()) {
  return [self = Ref<const InGame>(hud), operation] {
    if (const InGame* h = self.Get())
      if (BallMove* move = h->ControlledBall()) (move->*operation)();
  };
}

// Accepts null, so the result of a failed cast can be passed straight in.
void SetShown(Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
}  // namespace

void InGame::Init() {
  // A timer's "type" cannot be written in content (the key names the component), and the
  // HUD knows which of its two timers is which.
  if (CountdownTimer* timer = magnetTimer.Get()) timer->type = SkillType::MAGNET;
  if (CountdownTimer* timer = undieTimer.Get()) timer->type = SkillType::UNDIE;
  if (ButtonKey* right = btn_Right.Get())
    right->SetAction([this] { PressDirection(Roll::Right); }, [this] { ReleaseDirection(Roll::Right); },
                     [this] { HoldDirection(Roll::Right); });
  if (ButtonKey* left = btn_Left.Get())
    left->SetAction([this] { PressDirection(Roll::Left); }, [this] { ReleaseDirection(Roll::Left); },
                    [this] { HoldDirection(Roll::Left); });
  // Jump acts on press and release only, hence no action for the held steps.
  if (ButtonKey* jump = btn_Jump.Get())
    jump->SetAction(Drive(this, &BallMove::Jump), Drive(this, &BallMove::StopJump), nullptr);
  // A map already set up before the HUD came (a level scene opened with its map).
  if (GameManager* flow = GameManager::Instance())
    if (Ball* ball = flow->Ball()) BindControls(ball->BallMove());
  livesChange = EventDispatcher::Connect(EventCallback<EventStruct::EventLivesChange>(this, &InGame::OnLivesChange));
  if (Button* pause = btn_pause.Get())
    pause->onClick.AddListener([] {
      InGameManager* level = InGameManager::Instance();
      PausePage* page = level ? level->PausePage() : nullptr;
      if (!page) return;
      page->gameObject()->SetActive(true);
      page->Show();
    });
}

bool InGame::Held(Roll dir) const {
  // A button that is not wired counts as not held.
  const ButtonKey* key = (dir == Roll::Right ? btn_Right : btn_Left).Get();
  return key && key->isHold;
}

void InGame::PressDirection(Roll dir) {
  // Must be set before HoldDirection, which gives way to the direction pressed last. Otherwise a
  // new press would lose to the button already held.
  lastPressed = dir;
  HoldDirection(dir);
}

void InGame::HoldDirection(Roll dir) {
  const Roll other = dir == Roll::Right ? Roll::Left : Roll::Right;
  // With left held and right then pressed, left's held steps return here while right's go through.
  // If right is no longer held, left moves again even though right was pressed last.
  if (lastPressed == other && Held(other)) return;
  if (BallMove* move = ControlledBall()) dir == Roll::Right ? move->MoveRight() : move->MoveLeft();
}

void InGame::ReleaseDirection(Roll dir) {
  const Roll other = dir == Roll::Right ? Roll::Left : Roll::Right;
  // After left and then right, letting go of right finds left held, makes it the last pressed and
  // rolls left at once. The ball is stopped only when neither button is held.
  if (Held(other)) {
    lastPressed = other;
    HoldDirection(other);
    return;
  }
  if (BallMove* move = ControlledBall()) move->Stop();
}

void InGame::OnEnable() {
  bossChange = EventDispatcher::Connect(EventCallback<BossChange>(this, &InGame::UpdateUIBoss));
  Localization::SetParameterCallback(&InGame::TrainLocalize);
  World::Get().Services().Provide<ISkillTimers>(this);
}

void InGame::OnDisable() {
  bossChange.Reset();
  Localization::SetParameterCallback(nullptr);
  World::Get().Services().Withdraw<ISkillTimers>(this);
  tween.Kill();
}

void InGame::UpdateHeart() {
  // Without a game manager there is no count to show, so the bar just stops where it is.
  if (GameManager* flow = GameManager::Instance()) ShowLives(flow->CurHeart);
  else tween.Kill();
}

void InGame::ShowLives(int32_t lives) {
  tween.Kill();
  Transform* bar = bar_Active.Get();
  if (!bar) return;
  const float target = static_cast<float>(lives) * kLifeBarPerLife;
  Ref<Transform> ref(bar);
  // Starts from the scale shown now, so a change in the middle of an animation does not jump.
  // Going from three lives to two runs from 1.002 to 0.668 in 0.2 s.
  tween = Tween::Float(bar->localScale().x, target, kLifeBarSeconds,
                       [ref](float x) {
                         if (Transform* t = ref.Get()) {
                           const Vector3 s = t->localScale();
                           t->SetLocalScale({x, s.y, s.z});
                         }
                       })
              .SetLink(bar);
}

void InGame::ShowMagnetTimer(float time) {
  if (CountdownTimer* timer = magnetTimer.Get()) {
    // Written before the timer is activated, so it starts with the new duration.
    timer->time = time;
    timer->SetActive(true);
  }
}

void InGame::ShowUndieTimer(float time) {
  if (CountdownTimer* timer = undieTimer.Get()) {
    timer->time = time;
    timer->SetActive(true);
  }
}

void InGame::HideMagnetTimer() {
  if (CountdownTimer* timer = magnetTimer.Get()) timer->SetActive(false);
}

void InGame::HideUndieTimer() {
  if (CountdownTimer* timer = undieTimer.Get()) timer->SetActive(false);
}

void InGame::ShowMagnetSkillDialog() {
  if (GameObject* dialog = magnetDialog.Get()) dialog->SetActive(true);
}

void InGame::ShowUndieSkillDialog() {
  if (GameObject* dialog = undieDialog.Get()) dialog->SetActive(true);
}

void InGame::HanderUI() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  // CurLevel counts from zero, so a value of 4 is shown as 5 after the translated word.
  if (Text* caption = txtLevel.Get())
    caption->SetText(fmt::format("{0} {1}", Localization::Get("level"), flow->CurLevel + 1));

  const Map* map = flow->CurMap.Get();
  GameObject* bossObject = map ? map->Boss() : nullptr;
  // The bar and warning follow the boss object, but the delay and Init need its IBoss component,
  // so the two are kept apart.
  IBoss* boss = bossObject ? bossObject->GetComponent<IBoss>() : nullptr;
  const bool hasBoss = bossObject != nullptr;
  IBossHeartBar* bar = bossHeartBar.Get();
  SetShown(dynamic_cast<Component*>(bar), hasBoss);
  // The boss's delay is rounded to a whole number before it is added: a count of 6 and a delay of
  // 2.5 s give 6 + 3 = 9.
  IBossWarning* warning = bossWaring.Get();
  // Added at every set-up, so each retry of a boss level makes the warning longer again.
  if (boss && warning)
    warning->SetTimeLoop(warning->TimeLoop() + static_cast<int>(std::lround(boss->DelayAppearTime())));
  // Called after the count is extended, so that this run uses it, and also without a boss, since
  // that is what hides the warning.
  if (warning) warning->RunWarning(hasBoss);
  if (boss && bar) {
    // Init comes first because Show takes no argument and relies on the boss remembered there.
    bar->Init(boss);
    bar->Show();
  }
}

void InGame::UpdateUIBoss(const BossChange&) {
  if (IBossHeartBar* bar = bossHeartBar.Get()) bar->Show();
}

std::optional<std::string> InGame::TrainLocalize(std::string_view name) {
  if (name != "MAP_LEVEL") return std::nullopt;
  GameManager* flow = GameManager::Instance();
  if (!flow || !flow->HasMapInfo()) return std::nullopt;
  // Counted from zero like CurLevel, so the first map gives "1".
  return std::to_string(flow->CurMapLevel() + 1);
}
