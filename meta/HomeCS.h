#pragma once
// The home page. One layout serves three moments (HomeCS::TypeHome, set by the level flow
// before it opens the home scene): the plain home screen, the result after a won level and
// the result after a lost one. After a result it runs a short chain of popups, each opened
// when the one before closes: the offer of the ball rescued in the run, the rating prompt,
// the offer to buy the ball that was being tried.
//
// Pages that other features provide (shop, skins, settings, daily reward, spin, and the
// three popups) are plugged in through `pages`: an empty opener makes its button show the
// "coming soon" notice and leaves its popup out of the queue.
//
// Content (paths inside the page): every btn_*, "uiBall", "txt_Level_SI", "txt_Level_SII",
// "txt_coin", "objBackGround", the DisplayObjects groups "objWinLoseBaner" (0 lose, 1 win),
// "objLevelStyle" (0 home label, 1 result label), "objBtnStyle" (0 home buttons, 1 coin
// doubling), "objBtnAction" (0 home, 1 win, 2 lose), "particle", "_inputField".
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "data/ItemID.h"
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"
#include "level/TypeHome.h"

class Button;
class DisplayObjects;
class GameObject;
class InputField;
class Text;
class UIHomeBall;

class HomeCS : public PageBase {
  RQ_COMPONENT(HomeCS)

 public:
  using TypeHome = ::TypeHome;
  using Action = std::function<void()>;

  // Real-time seconds from a result to the home music.
  static constexpr float kResultMusicDelay = 3.f;

  // What the home page opens. Each feature sets its opener when its page exists; the
  // popups call `next` when they close, whatever the player chose.
  struct MetaPages {
    Action shop;
    Action skin;
    Action setting;
    Action dailyReward;
    Action spin;
    std::function<void(ItemID ball, Action next)> ballHelp;
    std::function<void(Action next)> rateUs;
    std::function<void(ItemID ball, Action next)> ballSuggest;
  };

  Ref<Button> btn_StartGame;
  Ref<Button> btn_NextLevel;
  Ref<Button> btn_Retry_Win;
  Ref<Button> btn_Retry_Loser;
  Ref<Button> btn_Skip;
  Ref<Button> btn_Coinx2;
  Ref<Button> btn_Level_Home;
  Ref<Button> btn_Level_UnHome;
  Ref<Button> btn_Level_ComeBackHome;
  Ref<Button> btn_Shop;
  Ref<Button> btn_Skin;
  Ref<Button> btn_Setting;
  Ref<Button> btn_DailyReward;
  Ref<Button> btn_Spine;
  Ref<UIHomeBall> uiBall;
  Ref<Text> txt_Level_SI;
  Ref<Text> txt_Level_SII;
  Ref<Text> txt_coin;
  Ref<GameObject> objBackGround;
  Ref<DisplayObjects> objWinLoseBaner;
  Ref<DisplayObjects> objLevelStyle;
  Ref<DisplayObjects> objBtnStyle;
  Ref<DisplayObjects> objBtnAction;
  Ref<GameObject> particle;
  Ref<InputField> _inputField;

  MetaPages pages;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_StartGame", &HomeCS::btn_StartGame);
    f.Add("btn_NextLevel", &HomeCS::btn_NextLevel);
    f.Add("btn_Retry_Win", &HomeCS::btn_Retry_Win);
    f.Add("btn_Retry_Loser", &HomeCS::btn_Retry_Loser);
    f.Add("btn_Skip", &HomeCS::btn_Skip);
    f.Add("btn_Coinx2", &HomeCS::btn_Coinx2);
    f.Add("btn_Level_Home", &HomeCS::btn_Level_Home);
    f.Add("btn_Level_UnHome", &HomeCS::btn_Level_UnHome);
    f.Add("btn_Level_ComeBackHome", &HomeCS::btn_Level_ComeBackHome);
    f.Add("btn_Shop", &HomeCS::btn_Shop);
    f.Add("btn_Skin", &HomeCS::btn_Skin);
    f.Add("btn_Setting", &HomeCS::btn_Setting);
    f.Add("btn_DailyReward", &HomeCS::btn_DailyReward);
    f.Add("btn_Spine", &HomeCS::btn_Spine);
    f.Add("uiBall", &HomeCS::uiBall);
    f.Add("txt_Level_SI", &HomeCS::txt_Level_SI);
    f.Add("txt_Level_SII", &HomeCS::txt_Level_SII);
    f.Add("txt_coin", &HomeCS::txt_coin);
    f.Add("objBackGround", &HomeCS::objBackGround);
    f.Add("objWinLoseBaner", &HomeCS::objWinLoseBaner);
    f.Add("objLevelStyle", &HomeCS::objLevelStyle);
    f.Add("objBtnStyle", &HomeCS::objBtnStyle);
    f.Add("objBtnAction", &HomeCS::objBtnAction);
    f.Add("particle", &HomeCS::particle);
    f.Add("_inputField", &HomeCS::_inputField);
  }

  TypeHome HomeType() const { return homeType; }
  // Popups still waiting in the queue.
  size_t PendingPopups() const { return lstActionPopup.size(); }

  void Init() override;
  void Show() override;
  void ShowHomeType();
  void UpdateTextLevel();
  void HenlderLogicAction();
  void DoActionQuenePopUp();
  bool CanShowRateUs() const;
  void UI_Button();
  void SetUpButton() { UI_Button(); }
  void GetCoinReward();
  void TurnOnLvlSetting(bool TurnOn);

  // The button actions.
  void OnStartGame();
  void OnNextLevel();
  void OnRetryWin();
  void OnRetryLose();
  void OnSkip();
  void OpenLevelMap();
  void BackToHome();
  // Opens a meta page, or says it is coming soon when its feature has not plugged it in.
  void OpenPage(const Action& open);

  void OnDisable() override;

 private:
  void ShowLose();
  void ShowWin();
  void ShowHome();
  void CheckEndOfTheme();
  void PopBanner();
  void Wire(Button* button, void (HomeCS::*action)());

  TypeHome homeType = TypeHome::Home;
  std::deque<Action> lstActionPopup;
  // The delayed home music after a result.
  TweenHandle tween;
  TweenHandle bannerTween;
  // A rewarded video asked for by skip or coin doubling has not answered yet: a second tap
  // must not pay twice.
  bool videoPending = false;
};
