#include "core/MaskPage.h"

#include "core/SceneGame.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

RQ_REGISTER_COMPONENT(MaskPage)

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void MaskPage::Start() {
  // Checked here rather than on creation: a mask put together in code sets its parts after.
  if (!imageRayCast) Log::ErrorF("MaskPage {}: imageRayCast is not set", transform()->Path());
  if (!imageDefaul) Log::ErrorF("MaskPage {}: imageDefaul is not set; the mask can never close", transform()->Path());
  if (!imageActive) Log::ErrorF("MaskPage {}: imageActive is not set", transform()->Path());
  // A request made before the first frame has set the mask up already.
  if (requested) return;
  SetShown(imageRayCast, true);
  if (imageActive) imageActive->gameObject()->SetActive(true);
  SetShown(imageDefaul, false);
}

void MaskPage::OnDisable() {
  tween.Kill();
  ReleaseGame();
  ArtLibrary::SetMakeInBackground(false);
}

void MaskPage::HoldGameUntilOpen() {
  if (!IsClosed()) return;
  holding = true;
  Time::SetHeld(true);
}

void MaskPage::ReleaseGame() {
  if (!holding) return;
  holding = false;
  Time::SetHeld(false);
}

bool MaskPage::IsClosed() const {
  const GameObject* cover = imageDefaul.Get();
  return cover && cover->activeSelf();
}

Vector2 MaskPage::IrisSize() const {
  const RectTransform* iris = imageActive.Get();
  if (!iris) return {};
  return iris->sizeDelta * RectTransform::FrameOf(iris->transform()).canvasScale;
}

void MaskPage::SetIrisSize(Vector2 pixels) {
  RectTransform* iris = imageActive.Get();
  if (!iris) return;
  const float scale = RectTransform::FrameOf(iris->transform()).canvasScale;
  iris->sizeDelta = scale > 0.f ? pixels / scale : pixels;
}

Vector2 MaskPage::IrisCenter() const {
  const RectTransform* iris = imageActive.Get();
  return iris ? iris->ScreenCenter() : Vector2{};
}

void MaskPage::MoveIris(Vector2 screenPoint) {
  RectTransform* iris = imageActive.Get();
  if (!iris || !iris->transform()->parent()) return;
  const RectTransform::Frame parent = RectTransform::FrameOf(iris->transform()->parent());
  const std::optional<Vector2> local = parent.ScreenToLocal(screenPoint);
  if (!local) return;
  // The iris sits on a point anchor; its centre goes to the point, whatever its pivot.
  const Rect& r = parent.rect;
  const Vector2 anchor{r.x + iris->anchorMin.x * r.width, r.y + iris->anchorMin.y * r.height};
  const Vector2 centreFromPivot{(0.5f - iris->pivot.x) * iris->sizeDelta.x, (0.5f - iris->pivot.y) * iris->sizeDelta.y};
  iris->SetAnchoredPosition(*local - anchor - centreFromPivot);
}

void MaskPage::BringToFront() { transform()->SetAsLastSibling(); }

void MaskPage::SetUpTargetLogic(bool hasTarge) {
  const Vector2 screen = Canvas::ScreenSize();
  const Camera* cam = Camera::main();
  // Without a camera the world's origin is taken to be in the middle of the screen.
  auto toScreen = [&](Vector3 world) { return cam ? cam->WorldToScreenPoint(world.xy(), screen) : screen * 0.5f; };

  SceneGame* scenes = SceneGame::Instance();
  const SceneGame::TypeScene scene = scenes ? scenes->CurScene() : SceneGame::TypeScene::Loading;

  if (!hasTarge) {
    posTarget = toScreen(Vector3::zero());
    sizeTarget = Vector2::zero();
    return;
  }
  Vector3 world = Vector3::zero();
  if (scene == SceneGame::TypeScene::InGame)
    if (const Transform* target = levelTarget.Get()) world = target->position();
  posTarget = toScreen(world);
  MoveIris(posTarget.xy());
  if (scene == SceneGame::TypeScene::InGame) {
    const float side = screen.y * kLevelWindowShare;
    sizeTarget = {side, side};
  } else {
    sizeTarget = {kMenuWindowSize, kMenuWindowSize};
  }
}

TweenHandle MaskPage::SizeTween(Vector2 to, float duration) {
  const Vector2 from = IrisSize();
  Ref<MaskPage> self(this);
  return Tween::Float(0.f, 1.f, duration,
                      [self, from, to](float t) {
                        if (MaskPage* mask = self.Get()) mask->SetIrisSize(Vector2::Lerp(from, to, t));
                      })
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(this);
}

void MaskPage::StartClose(Callback callback, bool hasTarget) {
  requested = true;
  SetShown(imageRayCast, true);
  SetUpTargetLogic(hasTarget);
  CallBack = callback;

  if (IsClosed()) {
    tween.Kill();
    if (imageActive) imageActive->gameObject()->SetActive(false);
    if (callback) callback();
    return;
  }

  if (imageActive) imageActive->gameObject()->SetActive(true);
  BringToFront();
  tween.Kill();
  // Each step calls back the request it belongs to (not whatever CallBack holds by then):
  // an open asked for meanwhile is ignored and must not take the scene load with it.
  tween = SizeTween(sizeTarget, timeChange).OnComplete([this, callback] {
    tween = Tween::DelayedCall(
                kClosePauseSeconds,
                [this, callback] {
                  tween = SizeTween(Vector2::zero(), timeChange * 0.5f).OnComplete([this, callback] {
                    SetShown(imageDefaul, true);
                    // Nothing shows behind the cover: the next scene's pictures can be made
                    // over the frames it stays closed instead of all in its first frame.
                    ArtLibrary::SetMakeInBackground(true);
                    if (imageActive) imageActive->gameObject()->SetActive(false);
                    if (callback) callback();
                  });
                },
                /*realTime=*/true)
                .SetLink(this);
  });
}

void MaskPage::StartOpen(Callback callback, bool hasTarget) {
  requested = true;
  SetShown(imageRayCast, false);
  SetUpTargetLogic(hasTarget);
  CallBack = callback;

  if (!IsClosed()) return;

  if (imageActive) imageActive->gameObject()->SetActive(true);
  SetShown(imageDefaul, false);
  ArtLibrary::SetMakeInBackground(false);  // the next frame waits for what is left
  ReleaseGame();
  // Keys held while covered drive the level from its first step after the cover.
  World::Get().System<UISystem>().RetryWaitingKeys();
  if (Trace::Enabled()) Trace::Text("mask", "open");
  BringToFront();
  tween.Kill();
  tween = SizeTween({kOpenSize, kOpenSize}, timeChange).OnComplete([this, callback] {
    if (imageActive) imageActive->gameObject()->SetActive(false);
    if (callback) callback();
  });
}
