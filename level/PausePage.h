#pragma once
// The level's pause page. While it shows, game time stands still (physics, game-time
// tweens and waits); real-time delays and transitions go on. It offers the music, sound
// and vibration switches (SliderSettings), the language page (a child page opened over it),
// home, retry and a skip paid by a video.
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"

class Button;
class PlayerData;
class SettingSave;
class SliderSetting;

class PausePage : public PageBase {
  RQ_COMPONENT(PausePage)

 public:
  Ref<SliderSetting> sld_Music;
  Ref<SliderSetting> sld_Sound;
  Ref<SliderSetting> sld_Vibration;
  Ref<Button> btn_Language;
  Ref<Button> btn_Home;
  Ref<Button> btn_Retry;
  Ref<Button> btn_Skip;
  Ref<Button> btn_Close;
  Ref<PageBase> languagePage;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("sld_Music", &PausePage::sld_Music);
    f.Add("sld_Sound", &PausePage::sld_Sound);
    f.Add("sld_Vibration", &PausePage::sld_Vibration);
    f.Add("btn_Language", &PausePage::btn_Language);
    f.Add("btn_Home", &PausePage::btn_Home);
    f.Add("btn_Retry", &PausePage::btn_Retry);
    f.Add("btn_Skip", &PausePage::btn_Skip);
    f.Add("btn_Close", &PausePage::btn_Close);
    f.Add("languagePage", &PausePage::languagePage);
  }

  // The player's settings and record; nullptr without a data manager.
  ::SettingSave* settingSave() const;
  ::PlayerData* playerData() const;

  // Wires the switches and buttons (once, when the page is created).
  void Init() override;
  // Stops game time and shows the saved settings.
  void Show() override;
  void Hide();

  void Home();
  // A new run of the level for one inventory heart.
  void Retry();
  // Asks for the video that pays for skipping the level.
  void AdsSkip();
  void AdsComplateb(bool status);
  void SetUpMusic(bool On);
  void SetUpSound(bool On);
  void SetUpVibration(bool On);

  void OnDisable() override;
  void OnDestroy() override;
};
