#include "level/InGame.h"

#include <gtest/gtest.h>

#include "ball/BallMove.h"
#include "ball/ButtonKey.h"
#include "core/CountdownTimer.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/LocalizedText.h"
#include "level/GateBoss.h"
#include "level/IBoss.h"
#include "level/IBossHeartBar.h"
#include "level/IBossWarning.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

class InGameTest : public leveltest::LevelFixture {
 protected:
  // The bar's width is its x scale, 0.334 per life: three lives give 1.002 and two give 0.668.
  float Bar() const { return hud->bar_Active->localScale().x; }
};

TEST_F(InGameTest, AHitShrinksTheLivesBarFromFullToTwoThirdsInAFifthOfASecond) {
  StartLevel(0);
  StepSeconds(0.3);
  EXPECT_NEAR(Bar(), 1.002f, 1e-4f);
  // One life goes, so the target falls from 3 * 0.334 to 2 * 0.334. The check after 0.1 s must
  // find the bar between the two, which shows that it glides instead of jumping.
  ball->GetAttack(1, false);
  StepSeconds(0.1);
  EXPECT_LT(Bar(), 1.0f);
  EXPECT_GT(Bar(), 0.668f);
  StepSeconds(0.1);
  EXPECT_NEAR(Bar(), 0.668f, 1e-4f);
  // Subtracting a negative number adds lives: 2 - (-2) = 4, so the bar ends at 1.336.
  flow->SubTrachtHeart(-2);
  StepSeconds(0.25);
  EXPECT_NEAR(Bar(), 4 * 0.334f, 1e-4f) << "lives beyond three make the bar longer than full";
}

TEST_F(InGameTest, TheCaptionShowsTheLevelNumberInThePlayersLanguage) {
  // Levels count from 0 in code and from 1 on screen, so 30 reads as 31.
  StartLevel(30, Theme::Deep_Forest);
  EXPECT_EQ(hud->txtLevel->text, "Level 31");
  Localization::SetLanguage("VIETNAMESE");
  // The caption is rebuilt here after the language switch, before it is read again.
  hud->HanderUI();
  EXPECT_EQ(hud->txtLevel->text, Localization::Get("level") + " 31");
  // Guards the check above, which would also pass if the lookup still gave the English word.
  EXPECT_NE(hud->txtLevel->text, "Level 31");
}

TEST_F(InGameTest, TheHoldControlsDriveTheBallOfTheCurrentMap) {
  StartLevel(0);
  // Gives the ball time to land from its opening hop, so the distance measured next comes from the
  // button.
  StepSeconds(1.5);
  const float start = BallAt().x;
  hud->btn_Right->PressDown();
  StepSeconds(0.5);
  EXPECT_GT(BallAt().x, start + 0.3f) << "holding right rolls right";
  hud->btn_Right->PressUp();
  // Read without a step in between: releasing the button clears the flag at once.
  EXPECT_FALSE(ball->BallMove()->IsMoving);

  // A retry swaps the map; the same buttons reach the new ball.
  flow->LoadLevel(nullptr);
  Step();
  // The fixture's pointer still names the ball of the replaced map, so it must be fetched again
  // before use.
  ball = flow->Ball();
  StepSeconds(1.5);
  const float again = BallAt().x;
  hud->btn_Left->PressDown();
  StepSeconds(0.5);
  EXPECT_LT(BallAt().x, again - 0.3f);
  hud->btn_Left->PressUp();
  hud->btn_Jump->PressDown();
  EXPECT_TRUE(ball->BallMove()->IsJumping);
  hud->btn_Jump->PressUp();
  EXPECT_FALSE(ball->BallMove()->IsJumping);
}

TEST_F(InGameTest, WithBothDirectionsHeldTheOnePressedLastRolls) {
  StartLevel(0);
  StepSeconds(1.5);
  BallMove* move = ball->BallMove();
  hud->btn_Right->PressDown();
  StepSeconds(0.3);
  hud->btn_Left->PressDown();  // right still held
  // Long enough for the ball to brake from its roll to the right and pick up speed to the left.
  // The sign of curSpeed gives the wanted direction, while the velocity shows what the body really
  // does.
  StepSeconds(0.6);
  EXPECT_LT(move->curSpeed, 0.f);
  EXPECT_LT(move->CurVelocity().x, 0.f) << "left, pressed last, wins over the held right";
  hud->btn_Left->PressUp();
  EXPECT_TRUE(move->IsMoving) << "right is still held and takes over at once";
  EXPECT_GT(move->curSpeed, 0.f);
  StepSeconds(0.6);
  EXPECT_GT(move->CurVelocity().x, 0.f);
  // The other order: left first, then right.
  hud->btn_Right->PressUp();
  // Right was released just before, so left starts alone and the later press of right is the one
  // that must win.
  hud->btn_Left->PressDown();
  StepSeconds(0.1);
  hud->btn_Right->PressDown();
  StepSeconds(0.6);
  EXPECT_GT(move->CurVelocity().x, 0.f);
  hud->btn_Right->PressUp();
  hud->btn_Left->PressUp();
  // The ball counts as moving until both buttons are up.
  EXPECT_FALSE(move->IsMoving);
}

TEST_F(InGameTest, ADirectionKeyHeldBeforeTheLevelOpensRollsTheBallAtOnce) {
  UISystem& ui = World::Get().System<UISystem>();
  // Ties the key to a button by name, which works before a button of that name exists.
  ui.BindHeldKey(SDLK_RIGHT, "btn_Right");
  EXPECT_TRUE(ui.KeyDown(SDLK_RIGHT)) << "no HUD yet: the key waits";
  StartLevel(0);
  // Taken without the usual wait for landing, since the held key has to act from the first moment
  // of the level.
  const float start = BallAt().x;
  StepSeconds(1.0);
  EXPECT_TRUE(hud->btn_Right->isHold);
  EXPECT_GT(BallAt().x, start + 2.f);
  // The release travels the same way as the press, from key to button to ball, and needs no step.
  ui.KeyUp(SDLK_RIGHT);
  EXPECT_FALSE(hud->btn_Right->isHold);
  EXPECT_FALSE(ball->BallMove()->IsMoving);
}

TEST_F(InGameTest, LosingTheWindowsFocusPausesALevelInPlay) {
  StartLevel(0);
  StepSeconds(0.5);
  // Gaining focus must leave the level running; the pause belongs to losing it.
  levelScene->OnApplicationFocus(true);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  levelScene->OnApplicationFocus(false);
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.f);
  pause->Hide();
  // Time is set running again by hand, so the second half does not start from a frozen level.
  Time::SetTimeScale(1.f);
  // Nothing to pause once the level is decided.
  ball->SetUpBallWin();
  levelScene->OnApplicationFocus(false);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
}

TEST_F(InGameTest, ThePauseButtonShowsThePausePage) {
  StartLevel(0);
  // Without a hidden page at the start, the check after the press would prove nothing.
  ASSERT_FALSE(pause->gameObject()->activeSelf());
  hud->btn_pause->Press();
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(InGameTest, SkillTimersStartWhenShownAndARevivalHidesThem) {
  StartLevel(0);
  int turnedOff = 0;
  // The callback is static and shared by both timers. It captures a local by reference, so it must
  // be cleared before this test returns.
  CountdownTimer::turnOffSkill = [&](GameObject*, SkillType) { ++turnedOff; };
  hud->ShowMagnetTimer(5.f);
  hud->ShowUndieTimer(3.f);
  CountdownTimer* magnet = hud->magnetTimer.Get();
  CountdownTimer* undie = hud->undieTimer.Get();
  EXPECT_TRUE(magnet->gameObject()->activeSelf());
  // An exact match works because no time has been stepped since the timer was shown.
  EXPECT_FLOAT_EQ(magnet->time, 5.f);
  EXPECT_EQ(magnet->type, SkillType::MAGNET);
  EXPECT_EQ(undie->type, SkillType::UNDIE);
  // Going back to the checkpoint hides both timers, and each one reports its skill once, which
  // makes two calls.
  flow->ComeBackCheckPoint();
  EXPECT_FALSE(magnet->gameObject()->activeSelf());
  EXPECT_FALSE(undie->gameObject()->activeSelf());
  EXPECT_EQ(turnedOff, 2) << "hiding a timer turns its skill off";
  CountdownTimer::turnOffSkill = nullptr;

  hud->ShowUndieSkillDialog();
  EXPECT_TRUE(hud->undieDialog->activeSelf());
  EXPECT_FALSE(hud->magnetDialog->activeSelf());
}

TEST_F(InGameTest, LevelTextsFillInTheMapsNumberWithinItsTheme) {
  StartLevel(33);
  EXPECT_EQ(Localization::ApplyParameters("Level {MAP_LEVEL}!", nullptr), "Level 4!")
      << "level 33 of the grass field is its level 3 (33 mod 30), shown as 4";
  // A parameter name that is not known stays in the text as written.
  EXPECT_EQ(Localization::ApplyParameters("{OTHER}", nullptr), "{OTHER}");
}

// ---- boss levels ---------------------------------------------------------------------------

class TestBoss : public Component, public IBoss {
 public:
  Vector2 appear{5.f, 4.f};
  // 1.6 rounds to 2 but truncates to 1, so the warning's loop count tells the two apart.
  float delay = 1.6f;
  int tutorialsHidden = 0;
  // Null until StartBossLevel assigns it; MoveBody hands it out to the code that holds and frees
  // the boss.
  Ref<Rigidbody2D> body;
  Vector2 AppearPosition() const override { return appear; }
  float DelayAppearTime() const override { return delay; }
  void HideTutorial() override { ++tutorialsHidden; }
  Rigidbody2D* MoveBody() const override { return body.Get(); }
};

// Records the boss it is given and counts its showings; it draws nothing.
class TestBossBar : public Component, public IBossHeartBar {
 public:
  IBoss* boss = nullptr;
  int shows = 0;
  void Init(IBoss* b) override { boss = b; }
  void Show() override { ++shows; }
};

// Keeps the last flag as well as a count, because an ordinary level also calls RunWarning, with
// false.
class TestWarning : public Component, public IBossWarning {
 public:
  int timeLoop = 4;
  int runs = 0;
  bool lastHasBoss = false;
  void RunWarning(bool hasBoss) override {
    ++runs;
    lastHasBoss = hasBoss;
  }
  int TimeLoop() const override { return timeLoop; }
  void SetTimeLoop(int n) override { timeLoop = n; }
};

class BossLevelTest : public leveltest::LevelFixture {
 protected:
  // Level 0 with a boss added to its map, brought in through the entrance.
  void StartBossLevel() {
    BuildLevelScene();
    bar = GameObject::Create("BossBar", canvas->transform())->AddComponent<TestBossBar>();
    warning = GameObject::Create("Warning", canvas->transform())->AddComponent<TestWarning>();
    // The HUD needs its bar and warning before AdoptMap below, since setting up the map already
    // uses them.
    hud->bossHeartBar = bar;
    hud->bossWaring = warning;
    entrance = GameObject::Create("GateBoss")->AddComponent<GateBoss>();
    // With the delay of 1.6 s this puts full size at about 2.6 s, between the checks at 2.3 s and
    // 2.9 s.
    entrance->timeDisPlay = 1.f;
    levelScene->gateBoss = entrance;
    Step();
    // The catalog's map, with a boss, as a level scene opened with its map in it.
    const LevelsTheme::MapFile* file = data->GetMap(0, Theme::GrassField, true);
    LoadResult loaded = ContentLoader::LoadFile(file->file, levelScene->transform());
    Map* map = loaded.root->GetComponent<Map>();
    GameObject* bossObject = GameObject::Create("Boss", map->transform());
    boss = bossObject->AddComponent<TestBoss>();
    boss->body = bossObject->AddComponent<Rigidbody2D>();
    // The boss has to be known to the map before the flow adopts it, or the level would be set up
    // as an ordinary one.
    map->SetBoss(bossObject);
    flow->AdoptMap(map);
    ball = flow->Ball();
  }

  TestBossBar* bar = nullptr;
  TestWarning* warning = nullptr;
  GateBoss* entrance = nullptr;
  TestBoss* boss = nullptr;
};

TEST_F(BossLevelTest, TheGateWaitsForTheBossAndTheHudShowsItsBarAndWarning) {
  StartBossLevel();
  EXPECT_FALSE(flow->CurMap->Gate()->activeSelf()) << "a boss level's gate is hidden";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->boss, boss);
  EXPECT_EQ(bar->shows, 1);
  EXPECT_EQ(warning->runs, 1);
  EXPECT_TRUE(warning->lastHasBoss);
  EXPECT_EQ(warning->timeLoop, 4 + 2) << "the boss's delay, rounded, is added";

  EventDispatcher::Dispatch(EventStruct::BossChange{});
  EXPECT_EQ(bar->shows, 2);

  // Each set-up adds the delay again: a boss level set up three times has added it thrice.
  flow->SetUpMap();
  flow->SetUpMap();
  // Three set-ups in all, one from AdoptMap and two here: 4 + 3 * 2 = 10.
  EXPECT_EQ(warning->timeLoop, 4 + 3 * 2);

  // Capturing starts before the event, because the first message is logged during the dispatch
  // itself.
  LogCapture log;
  EventDispatcher::Dispatch(EventStruct::EventBossDie{});
  EXPECT_TRUE(log.Contains("----BossDie"));
  StepSeconds(1.9);
  EXPECT_FALSE(flow->CurMap->Gate()->activeSelf());
  // Still hidden at 1.9 s and due within another 0.3 s, so the gate appears between 1.9 s and 2.2
  // s after the boss dies.
  ASSERT_GT(SecondsUntil([&] { return flow->CurMap->Gate()->activeSelf(); }, 0.3), 0.0);
  EXPECT_TRUE(log.Contains("----DelayedCall"));
}

TEST_F(BossLevelTest, TheBossIsInvisibleAndHeldUntilItsDelayThenGrowsIn) {
  StartBossLevel();
  Transform* t = boss->transform();
  EXPECT_EQ(t->localScale().x, 0.f);
  // A static body does not fall, so the unseen boss stays at its place of appearance.
  EXPECT_EQ(boss->body->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(t->position().x, 5.f, 1e-4f);
  EXPECT_NEAR(entrance->transform()->position().y, 4.f, 1e-4f);
  StepSeconds(1.5);
  EXPECT_EQ(t->localScale().x, 0.f);
  EXPECT_EQ(boss->tutorialsHidden, 0);
  // Now at 1.8 s, just past the delay of 1.6 s.
  StepSeconds(0.3);
  EXPECT_EQ(boss->tutorialsHidden, 1) << "the hint goes when the boss shows up";
  StepSeconds(0.5);
  EXPECT_GT(t->localScale().x, 0.f);
  EXPECT_LT(t->localScale().x, 1.f);
  EXPECT_EQ(boss->body->bodyType(), RigidbodyType2D::Static) << "held while it grows";
  StepSeconds(0.6);
  EXPECT_NEAR(t->localScale().x, 1.f, 1e-4f);
  EXPECT_EQ(boss->body->bodyType(), RigidbodyType2D::Dynamic) << "full size: it starts to act";
  EXPECT_TRUE(boss->body->simulated());
}

TEST_F(BossLevelTest, AnOrdinaryLevelHidesTheBossBarAndStopsTheWarning) {
  BuildLevelScene();
  bar = GameObject::Create("BossBar", canvas->transform())->AddComponent<TestBossBar>();
  warning = GameObject::Create("Warning", canvas->transform())->AddComponent<TestWarning>();
  hud->bossHeartBar = bar;
  hud->bossWaring = warning;
  Step();
  flow->LoadLevel(nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // The warning is still called once, but with no boss, and its loop count stays at 4 because no
  // delay is added.
  EXPECT_EQ(warning->runs, 1);
  EXPECT_FALSE(warning->lastHasBoss);
  EXPECT_EQ(warning->timeLoop, 4);
}

}  // namespace
