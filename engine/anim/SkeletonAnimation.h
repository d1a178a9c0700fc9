#pragma once
// A skeleton in the world: drawn with the other world renderers (by sortingOrder), one
// skeleton unit per world unit before the object's scale, its root bone on the object's
// position. See SkeletonRenderer for the content fields it shares with SkeletonGraphic.
//
//   auto* anim = ball->AddComponent<SkeletonAnimation>();
//   anim->skeletonDataName = "ball";
//   anim->initialSkinName = "5";
//   anim->Initialize(true);
//   anim->GetAnimationState()->SetAnimation(0, "Run_Play", true);
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/render/Renderer.h"

class SkeletonAnimation : public Renderer, public SkeletonRenderer {
  RQ_COMPONENT(SkeletonAnimation)
 public:
  template <class F>
  static void DeclareFields(F& f) {
    Renderer::DeclareFields(f);
    SkeletonRenderer::DeclareFields(f);
    f.Add("color", &SkeletonRenderer::skeletonColor);
  }

  void Awake() override { InitializeIfNamed(); }
  void Update() override { Tick(); }
  void LateUpdate() override { LateTick(); }

  void Render(const RenderView& view) override;
  bool WorldBounds(Rect& out) const override;
  // The pictures of the visible slots, at the sizes Render asks for.
  void WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) override;
};
