/*
 * Raises notices on a single label and steps time by hand to check when the label shows, what it
 * says and how high it stands. The fixture wires the label and a rise height of 300 into the
 * notifier, and each test then calls its show methods and reads the label back. Localization
 * tables are shared state, so they are reset both before and after a test.
 */
#include "core/TextNotify.h"

#include <gtest/gtest.h>

#include "engine/i18n/Localization.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::Step;
using coretest::StepSeconds;

class TextNotifyTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Localization::ResetForTests();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Notify", canvas->transform());
    coretest::AddRect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 100});
    text = label->AddComponent<Text>();
    notify = GameObject::Create("Notices")->AddComponent<TextNotify>();
    notify->txt_Notify = text;
    notify->y = 300.f;
    // Runs a frame only after the label and height are assigned, so the notifier starts with its
    // fields in place.
    Step();
  }
  void TearDown() override {
    Localization::ResetForTests();
    CoreFixture::TearDown();
  }
  float Height() const { return text->transform()->localPosition().y; }

  Text* text = nullptr;
  TextNotify* notify = nullptr;
};

TEST_F(TextNotifyTest, HiddenUntilANoticeComes) { EXPECT_FALSE(text->gameObject()->activeSelf()); }

TEST_F(TextNotifyTest, ANoticeRisesForOneSecondThenHides) {
  notify->Show("Dont Enough Heart");
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "Dont Enough Heart");
  EXPECT_FLOAT_EQ(Height(), 0.f);
  StepSeconds(0.5);
  EXPECT_GT(Height(), 0.f);
  EXPECT_LT(Height(), 300.f);
  // 0.5 + 0.45 = 0.95 s, just short of the one-second end; the next 0.1 brings it to 1.05 s.
  StepSeconds(0.45);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  StepSeconds(0.1);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_NEAR(Height(), 300.f, 0.01f);
}

TEST_F(TextNotifyTest, ASecondNoticeRestartsFromTheRestingPlace) {
  notify->Show("first");
  StepSeconds(0.7);
  notify->Show("second");
  EXPECT_EQ(text->text, "second");
  EXPECT_FLOAT_EQ(Height(), 0.f);
  // This is 1.4 s after the first call but only 0.7 s into the second rise, so an end left over
  // from the first would show here. The later 0.4 makes 1.1 s.
  StepSeconds(0.7);
  EXPECT_TRUE(text->gameObject()->activeSelf()) << "the first rise's end must not hide the second notice";
  StepSeconds(0.4);
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(TextNotifyTest, ANoticeUnderThePausePageStillGoes) {
  // With game time stopped, the rise can finish only if it runs on unscaled time.
  Time::SetTimeScale(0.f);
  notify->Show("paused");
  StepSeconds(1.1);
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(TextNotifyTest, NotEnoughAddsTheTranslatedWords) {
  ASSERT_TRUE(Localization::LoadJson(
      Json::parse(R"({ "languages": [ { "name": "ENGLISH" }, { "name": "VIETNAMESE" } ],
                       "terms": { "not enough": { "ENGLISH": "not enough", "VIETNAMESE": "không đủ" } } })"),
      "terms"));
  notify->ShowNotEnough("Coin");
  EXPECT_EQ(text->text, "Coin not enough");
  // The words are looked up at each call, so a language change affects the next notice.
  ASSERT_TRUE(Localization::SetLanguage("VIETNAMESE"));
  notify->ShowNotEnough("Coin");
  EXPECT_EQ(text->text, "Coin không đủ");
}

}  // namespace
