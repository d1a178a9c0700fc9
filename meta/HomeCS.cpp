/*
 * Runs the home screen in its three states: plain home, after a win and after a loss. Init wires
 * the buttons and fills the settings and rating hooks; each Show copies the state from
 * GameManager, and ShowHomeType then writes the level number, queues the popups, applies the
 * state's look and sound and picks the coin button. The order matters, because ShowWin raises
 * CurLevel and the steps before it still need the level just played. Popups open one at a time,
 * each handed a callback that starts the next. Video and popup callbacks hold a Ref to the page,
 * since they may outlive it.
 */
#include "meta/HomeCS.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "ads/AdsBridge.h"
#include "ads/HandleAnalytics.h"
#include "core/DisplayObjects.h"
#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "core/RootManager.h"
#include "core/TextNotify.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/Btn_Retry.h"
#include "level/CollectItemController.h"
#include "level/GameManager.h"
#include "level/WinLoseAnimation.h"
#include "meta/LevelPage.h"
#include "meta/RateUsPage.h"
#include "meta/SettingCS.h"
#include "meta/UIHomeBall.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(HomeCS)

namespace {

constexpr int kLevelsPerTheme = GameManager::kLevelsPerTheme;

// The level index at which the rating prompt is due, and the theme progress below which it
// still is (a player who has gone further has already been asked at that level).
struct RateStep {
  int level;
  int below;
};
// The entry {4, 6} prompts after a win at index 4, which the player sees as level 5, while the
// saved level of the theme is below 6.
constexpr RateStep kRateSteps[] = {{4, 6}, {14, 16}, {34, 36}, {64, 66}, {99, 101}, {150, 152}};

}  // namespace

// Binds a click to a method of this page. A null button is skipped, so content may leave buttons
// out.
void HomeCS::Wire(Button* button, void (HomeCS::*action)()) {
  if (!button) return;
  // The buttons are part of the page: their listeners go with it.
  button->onClick.AddListener([this, action] { (this->*action)(); });
}

void HomeCS::Init() {
  const RootManager* root = RootManager::Instance();
  const bool testLevel = root && root->testLevel;
  Extentions::SetActive(_inputField.Get(), testLevel);
  // The field starts at the tester's level, so an untouched field plays the level asked
  // for on the command line rather than level 1.
  if (testLevel && _inputField) _inputField->SetTextWithoutNotify(std::to_string(root->levelTest + 1));

  Wire(btn_StartGame.Get(), &HomeCS::OnStartGame);
  Wire(btn_NextLevel.Get(), &HomeCS::OnNextLevel);
  Wire(btn_Retry_Loser.Get(), &HomeCS::OnRetryLose);
  Wire(btn_Skip.Get(), &HomeCS::OnSkip);
  Wire(btn_Coinx2.Get(), &HomeCS::GetCoinReward);
  Wire(btn_Retry_Win.Get(), &HomeCS::OnRetryWin);
  Wire(btn_Level_Home.Get(), &HomeCS::OpenLevelMap);
  Wire(btn_Level_UnHome.Get(), &HomeCS::OpenLevelMap);
  Wire(btn_Level_ComeBackHome.Get(), &HomeCS::BackToHome);
  // The settings page and the rating prompt open through the page registry when the
  // content has them.
  if (UIManager* ui = UIManager::Instance()) {
    // A hook set before Init is kept; this one is added only when the registry can supply the
    // page.
    if (!pages.setting && ui->SettingPage<SettingCS>())
      pages.setting = [] {
        if (UIManager* u = UIManager::Instance())
          if (SettingCS* page = u->SettingPage<SettingCS>()) page->Show();
      };
    // Only the prefab list is searched here, by type; the page itself is fetched when the prompt
    // opens.
    const bool hasRateUs = std::any_of(ui->lstPrefPage.begin(), ui->lstPrefPage.end(), [](const Ref<PageBase>& pref) {
      return dynamic_cast<RateUsPage*>(pref.Get()) != nullptr;
    });
    if (!pages.rateUs && hasRateUs)
      pages.rateUs = [](Action next) {
        UIManager* u = UIManager::Instance();
        RateUsPage* page = u ? u->GetPageByType<RateUsPage>() : nullptr;
        if (!page) {
          // Without the page the chain must still move on, or the popups queued behind this one
          // would not open.
          if (next) next();
          return;
        }
        page->Show(std::move(next));
        page->gameObject()->SetActive(true);
      };
  }
  // The meta pages plug in through `pages` (shop, skins, settings, daily reward, spin).
  if (Button* b = btn_Shop.Get()) b->onClick.AddListener([this] { OpenPage(pages.shop); });
  // The lambda reads its hook from pages at the click, so a hook assigned after Init still takes
  // effect.
  if (Button* b = btn_Skin.Get()) b->onClick.AddListener([this] { OpenPage(pages.skin); });
  if (Button* b = btn_Setting.Get()) b->onClick.AddListener([this] { OpenPage(pages.setting); });
  if (Button* b = btn_DailyReward.Get()) b->onClick.AddListener([this] { OpenPage(pages.dailyReward); });
  if (Button* b = btn_Spine.Get()) b->onClick.AddListener([this] { OpenPage(pages.spin); });

  if (UIHomeBall* ball = uiBall.Get()) ball->Init(this);
  else Log::ErrorF("HomeCS {}: uiBall is not set", transform()->Path());
  lstActionPopup.clear();
}

// Stops the delayed music and the banner's pop, so neither goes on behind a hidden page.
void HomeCS::OnDisable() {
  tween.Kill();
  bannerTween.Kill();
}

void HomeCS::Show() {
  gameObject()->SetActive(true);
  // Without a GameManager the state shown last is kept.
  if (const GameManager* flow = GameManager::Instance()) homeType = flow->HomeType;
  if (Trace::Enabled()) Trace::Text("page", homeType == TypeHome::Win ? "HomeWin" : homeType == TypeHome::Lose ? "HomeLose" : "Home");
  ShowHomeType();
  if (UIHomeBall* ball = uiBall.Get()) ball->Show();
}

void HomeCS::ShowHomeType() {
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->MusicOnOff(false);
  // The label and the popups come before the switch because ShowWin raises CurLevel. After a win
  // at index 4 the label reads 5 and the rating test sees 4; only then does CurLevel become 5.
  UpdateTextLevel();
  HenlderLogicAction();
  // Ends the music delay of an earlier result, which would otherwise start the home music a second
  // time.
  tween.Kill();
  switch (homeType) {
    case TypeHome::Lose:
      ShowLose();
      break;
    case TypeHome::Win:
      ShowWin();
      break;
    case TypeHome::Home:
      ShowHome();
      break;
  }
  UI_Button();
}

void HomeCS::ShowLose() {
  GameManager* flow = GameManager::Instance();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundManager::SoundTag::Loser);
  // The home music waits kResultMusicDelay in real time, so the result sound is heard first.
  tween = Tween::DelayedCall(
              kResultMusicDelay,
              [] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(SoundManager::MusicTag::Home);
              },
              /*realTime=*/true)
              .SetLink(this);
  Extentions::SetActive(objBackGround.Get(), true);
  // The indices pick the objects for the state. Banners: 0 lose, 1 win. Level styles: 0 home, 1
  // result. Action groups: 0 home, 1 win, 2 lose.
  if (DisplayObjects* d = objWinLoseBaner.Get()) d->Active({0});
  if (DisplayObjects* d = objLevelStyle.Get()) d->Active({1});
  if (DisplayObjects* d = objBtnAction.Get()) d->Active({2});
  if (Button* retry = btn_Retry_Loser.Get())
    if (Btn_Retry* overlay = retry->gameObject()->GetComponent<Btn_Retry>()) overlay->RunCountDownt();
  PopBanner();
  if (UIHomeBall* ball = uiBall.Get()) ball->ChangeAnimation("Lose_Play");
  Extentions::SetActive(particle.Get(), false);
  if (flow) HandleAnalytics::LogEventWithString(HandleAnalytics::LevelEventName(HandleAnalytics::LEVEL_FAIL, flow->CurLevel));
}

void HomeCS::ShowWin() {
  GameManager* flow = GameManager::Instance();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundManager::SoundTag::Win);
  tween = Tween::DelayedCall(
              kResultMusicDelay,
              [] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(SoundManager::MusicTag::Home);
              },
              /*realTime=*/true)
              .SetLink(this);
  Extentions::SetActive(objBackGround.Get(), true);
  if (DisplayObjects* d = objWinLoseBaner.Get()) d->Active({1});
  if (DisplayObjects* d = objLevelStyle.Get()) d->Active({1});
  if (DisplayObjects* d = objBtnAction.Get()) d->Active({1});
  PopBanner();
  if (UIHomeBall* ball = uiBall.Get()) ball->ChangeAnimation("Win");
  Extentions::SetActive(particle.Get(), true);
  if (!flow) return;
  // Logged before the increment, so the event carries the level just won.
  HandleAnalytics::LogEventWithString(HandleAnalytics::LevelEventName(HandleAnalytics::LEVEL_WIN, flow->CurLevel));
  // Each Show in the Win state passes here, so a win must be shown once only; a second Show would
  // advance another level.
  ++flow->CurLevel;
  CheckEndOfTheme();
}

void HomeCS::ShowHome() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(SoundManager::MusicTag::Home);
  Extentions::SetActive(objBackGround.Get(), false);
  if (DisplayObjects* d = objWinLoseBaner.Get()) d->ActiveAll(false);
  if (DisplayObjects* d = objLevelStyle.Get()) d->Active({0});
  if (DisplayObjects* d = objBtnAction.Get()) d->Active({0});
  if (UIHomeBall* ball = uiBall.Get()) ball->ChangeAnimation("Idle_Home");
  Extentions::SetActive(particle.Get(), false);
}

void HomeCS::PopBanner() {
  DisplayObjects* banners = objWinLoseBaner.Get();
  if (!banners) return;
  // A banner with its own animation plays it; a plain one pops in.
  if (WinLoseAnimation* anim = banners->gameObject()->GetComponent<WinLoseAnimation>()) {
    anim->ShowResult(homeType == TypeHome::Win);
    return;
  }
  Transform* t = banners->transform();
  // An earlier pop is ended before the scale is reset, or both tweens would write it. The new one
  // grows from 0.3 to 1 in 0.45 s, and OutBack carries it a little past full size before it
  // settles.
  bannerTween.Kill();
  t->SetLocalScale({0.3f, 0.3f, 1.f});
  bannerTween = Tween::Scale(t, 1.f, 0.45f).SetEase(Ease::OutBack).SetUpdate(true).SetLink(this);
}

void HomeCS::CheckEndOfTheme() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  switch (flow->StepPastFinishedTheme()) {
    // Inside a theme the button keeps the state it has.
    case GameManager::ThemeStep::Within: break;
    case GameManager::ThemeStep::NextTheme: Extentions::SetActive(btn_NextLevel.Get(), true); break;
    // The last theme is finished: only retry and home remain.
    case GameManager::ThemeStep::LastTheme: Extentions::SetActive(btn_NextLevel.Get(), false); break;
  }
}

void HomeCS::UpdateTextLevel() {
  const GameManager* flow = GameManager::Instance();
  if (!flow) return;
  // CurLevel counts from 0 and the player from 1: index 4 is shown as 5.
  const std::string number = std::to_string(flow->CurLevel + 1);
  if (Text* t = txt_Level_SI.Get()) t->SetText(number);
  if (Text* t = txt_Level_SII.Get()) t->SetText(number);
}

void HomeCS::HenlderLogicAction() {
  // The queue is rebuilt on each show, so popups left waiting from an earlier one are dropped.
  lstActionPopup.clear();
  const GameManager* flow = GameManager::Instance();
  DataManager* data = DataManager::Instance();
  const bool result = homeType == TypeHome::Win || homeType == TypeHome::Lose;
  Ref<HomeCS> self(this);
  // Each popup receives this and has to call it when it is done; until then the rest of the queue
  // stays closed.
  auto next = [self] {
    if (HomeCS* home = self.Get()) home->DoActionQuenePopUp();
  };
  // A popup whose page is not built yet is left out, so the chain goes on to the next.
  if (result && flow && Extentions::IsBall(flow->BallHelp) && pages.ballHelp) {
    // Copied now, because BallHelp may have changed by the time the popup's turn comes.
    const ItemID ball = flow->BallHelp;
    lstActionPopup.push_back([self, ball, next] {
      if (HomeCS* home = self.Get()) home->pages.ballHelp(ball, next);
    });
  }
  if (CanShowRateUs() && pages.rateUs)
    lstActionPopup.push_back([self, next] {
      if (HomeCS* home = self.Get()) home->pages.rateUs(next);
    });
  if (result && data && data->TurnData().IdBallIDTry != ItemID::None && pages.ballSuggest)
    lstActionPopup.push_back([self, next] {
      // The ball in use is read when this popup opens, not when it is queued, so a change made by
      // an earlier popup counts.
      HomeCS* home = self.Get();
      DataManager* dm = DataManager::Instance();
      if (home && dm) home->pages.ballSuggest(dm->PlayerData().IndexBallUse(), next);
    });
  DoActionQuenePopUp();
}

void HomeCS::DoActionQuenePopUp() {
  if (lstActionPopup.empty()) return;
  // The action leaves the queue before it runs, because it may call next at once and enter this
  // method again; left at the front, it would be started twice.
  Action action = std::move(lstActionPopup.front());
  lstActionPopup.pop_front();
  if (action) action();
}

bool HomeCS::CanShowRateUs() const {
  DataManager* data = DataManager::Instance();
  const GameManager* flow = GameManager::Instance();
  if (!data || !flow) return false;
  const ::PlayerData& player = data->PlayerData();
  if (player.HasRate || homeType != TypeHome::Win) return false;
  const ThemeSave* save = player.GetThemeSaveByTheme(flow->CurTheme);
  const int passed = save ? save->Level : 0;
  // The first entry whose level matches decides. At index 14 a saved level of 15 still prompts and
  // 16 does not; a theme without a save counts as 0. Any other index gives no prompt.
  for (const RateStep& step : kRateSteps)
    if (flow->CurLevel == step.level) return passed < step.below;
  return false;
}

void HomeCS::UI_Button() {
  DisplayObjects* style = objBtnStyle.Get();
  const GameManager* flow = GameManager::Instance();
  // Only a win that earned coins offers the video. A win with 0 coins ends in the last branch,
  // like a loss, with the whole group hidden.
  if (homeType == TypeHome::Win && flow && flow->CoinInGame > 0) {
    if (style) style->Active({1});
    if (Text* t = txt_coin.Get()) t->SetText(std::to_string(flow->CoinInGame) + " <sprite=\"coin\" name=\"coin\">");
    if (Button* b = btn_Coinx2.Get()) b->SetInteractable(true);
  } else if (homeType == TypeHome::Home) {
    if (style) style->Active({0});
  } else if (style) {
    style->ActiveAll(false);
  }
}

void HomeCS::GetCoinReward() {
  // OnSkip shares this flag, so a second press on either button starts no other video while one is
  // pending.
  if (videoPending) return;
  videoPending = true;
  if (Button* b = btn_Coinx2.Get()) b->SetInteractable(false);
  Ref<HomeCS> self(this);
  AdsBridge::ShowVideoReward([self](bool watched) {
    HomeCS* home = self.Get();
    if (!home) return;
    home->videoPending = false;
    if (!watched) {
      // A video not watched to the end pays nothing, and the button comes back for another try.
      if (Button* b = home->btn_Coinx2.Get()) b->SetInteractable(true);
      return;
    }
    const GameManager* flow = GameManager::Instance();
    // With 30 coins from the run this pays another 30, so the run brings 60 in all.
    const ItemStack coins(ItemID::Coin, flow ? flow->CoinInGame : 0);
    // The run's coins were credited as they were picked up; the video pays them once more.
    auto credit = [coins] {
      if (DataManager* data = DataManager::Instance()) data->PlayerData().AddItem(coins);
    };
    CollectItemController* fly = CollectItemController::Instance();
    Button* button = home->btn_Coinx2.Get();
    RectTransform* rect = button ? button->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Only one of the two paths gets to pay: the flight is handed credit as its callback, and
    // without a flight or a place to start it from, credit runs at once.
    if (fly && rect) {
      const Vector2 at = rect->ScreenCenter();
      fly->GetColectionUI(coins, {at.x, at.y, 0.f}, credit);
    } else {
      credit();
    }
    // The button goes away after paying, so the same coins are not offered again.
    if (DisplayObjects* style = home->objBtnStyle.Get()) style->ActiveAll(false);
  });
}

void HomeCS::TurnOnLvlSetting(bool TurnOn) {
  if (DisplayObjects* d = objLevelStyle.Get()) d->ActiveAll(TurnOn);
  if (Button* b = btn_Setting.Get()) b->gameObject()->SetActive(TurnOn);
}

void HomeCS::OnStartGame() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  RootManager* root = RootManager::Instance();
  if (root && root->testLevel && _inputField) {
    std::string text = _inputField->text;
    // Takes unsigned char because std::isspace is undefined for negative char values.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() gives the position just after the last character that is not a space, so only the
    // trailing spaces are cut.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    if (text.empty()) text = "1";
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so end has to reach the end of the
    // text: "12a" yields 12 but is refused, as are 0 and numbers too large for an int.
    if (error != std::errc() || end != text.data() + text.size() || number < 1) {
      // A test field with something else than a level number plays nothing rather than a
      // level nobody asked for.
      TextNotify::ShowIfAny("\"" + text + "\" is not a level number");
      return;
    }
    // The field counts from 1 and levelTest from 0: a typed 7 is stored as 6, the reverse of the +
    // 1 in Init.
    root->levelTest = number - 1;
  }
  flow->StartGame(false);
}

void HomeCS::OnNextLevel() {
  if (GameManager* flow = GameManager::Instance()) flow->NextGame();
}

void HomeCS::OnRetryWin() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  // ShowWin has already moved CurLevel on, so within a theme one step back replays the level won:
  // won at 4, now 5, back to 4.
  --flow->CurLevel;
  flow->StartGame(false);
}

void HomeCS::OnRetryLose() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  // No step back is needed here, because ShowLose leaves CurLevel at the level lost.
  flow->StartGame(false);
  HandleAnalytics::LogEventWithString(HandleAnalytics::LevelEventName(HandleAnalytics::LEVEL_REPLAY, flow->CurLevel));
}

void HomeCS::OnSkip() {
  GameManager* flow = GameManager::Instance();
  if (!flow) return;
  if (AdsBridge::HasController() && !videoPending) {
    videoPending = true;
    Ref<HomeCS> self(this);
    AdsBridge::ShowVideoReward([self](bool watched) {
      HomeCS* home = self.Get();
      if (home) home->videoPending = false;
      if (!watched) return;
      // Looked up again, since the manager may be gone when the video ends. The skip does not
      // depend on the page still being there.
      if (GameManager* gm = GameManager::Instance()) gm->SkipLevel();
    });
  }
  // Logged at each press, whether or not a video opens or is watched, so the event counts requests
  // rather than levels skipped.
  HandleAnalytics::LogEventWithString(HandleAnalytics::LevelEventName(HandleAnalytics::LEVEL_SKIP, flow->CurLevel));
}

void HomeCS::OpenLevelMap() {
  if (UIManager* ui = UIManager::Instance()) ui->Show<LevelPage>(true);
}

void HomeCS::BackToHome() {
  // Set before Show, which copies it into homeType. Left at Win, it would run ShowWin again and
  // raise CurLevel once more.
  if (GameManager* flow = GameManager::Instance()) flow->HomeType = TypeHome::Home;
  Show();
}

void HomeCS::OpenPage(const Action& open) {
  // An unset hook gets a notice instead of a call, so the button still answers.
  if (open) {
    open();
    return;
  }
  TextNotify::ShowIfAny(Localization::Get("coming soon"));
}
