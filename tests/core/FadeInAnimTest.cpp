/*
 * Checks how a page fades and scales when it is activated, and how FadeOut reverses this and then
 * deactivates it. The fixture prepares an inactive page with a scaled box, and each test steps
 * time to look at the middle and the end of a fade. Alpha is about 0.5 after 0.1 s, so a full fade
 * takes about 0.2 s.
 */
#include "core/FadeInAnim.h"

#include <gtest/gtest.h>

#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::StepSeconds;

class FadeInAnimTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    page = GameObject::Create("Page");
    // The page is inactive while its components are added and set up, so the first opening happens
    // in the test, with every field in place.
    page->SetActive(false);
    group = page->AddComponent<CanvasGroup>();
    box = GameObject::Create("Box", page->transform())->transform();
    // Set before the first opening, which records this scale as the one to return to.
    box->SetLocalScale({0.8f, 0.8f, 1.f});
    fade = page->AddComponent<FadeInAnim>();
    fade->canvasGroup = group;
    fade->useScaleAnim = true;
    fade->scaleObject = box;
  }
  GameObject* page = nullptr;
  CanvasGroup* group = nullptr;
  Transform* box = nullptr;
  FadeInAnim* fade = nullptr;
};

TEST_F(FadeInAnimTest, OpeningFadesAndPopsToTheAuthoredScale) {
  page->SetActive(true);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_EQ(box->localScale(), Vector3::zero());
  StepSeconds(0.1);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f) << "linear";
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_NEAR(box->localScale().x, 0.8f, 1e-5f);
}

TEST_F(FadeInAnimTest, TheSecondOpeningScalesBackToTheScaleRecordedFirst) {
  page->SetActive(true);
  StepSeconds(0.1);  // half-way
  // Closes the page while the box is still growing. If the second opening recorded the scale
  // again, the box would stop at that smaller size.
  page->SetActive(false);
  page->SetActive(true);
  StepSeconds(0.3);
  EXPECT_NEAR(box->localScale().x, 0.8f, 1e-5f);
  EXPECT_NEAR(box->localScale().y, 0.8f, 1e-5f);
}

TEST_F(FadeInAnimTest, FadeOutHidesThePage) {
  page->SetActive(true);
  StepSeconds(0.3);
  fade->FadeOut();
  StepSeconds(0.1);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  StepSeconds(0.15);
  EXPECT_FALSE(page->activeSelf());
  EXPECT_NEAR(box->localScale().x, 0.f, 1e-5f);
}

TEST_F(FadeInAnimTest, OpeningAgainDuringAFadeOutKeepsThePageOpen) {
  page->SetActive(true);
  StepSeconds(0.3);
  fade->FadeOut();
  StepSeconds(0.1);
  // This has to cancel the running fade-out, whose end would otherwise hide the page during the
  // next 0.5 s.
  fade->FadeIn();
  StepSeconds(0.5);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(FadeInAnimTest, FadesRunOnRealTime) {
  // With scaled time stopped, the fade can finish only on unscaled time.
  Time::SetTimeScale(0.f);
  page->SetActive(true);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

}  // namespace
