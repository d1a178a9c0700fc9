#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace {

struct Overlay {
  RenderSystem::OverlayToken token;
  int order;
  std::function<void()> draw;
  bool removed;
};

// While overlays are being drawn the list must not move (the running one lives in it), so
// changes made from inside an overlay wait until the pass is over.
struct Overlays {
  std::vector<Overlay> list;  // kept sorted by order, then by arrival
  RenderSystem::OverlayToken next = 1;
  bool drawing = false;
  std::vector<Overlay> addedWhileDrawing;
};

void Insert(std::vector<Overlay>& list, Overlay o) {
  auto at = std::upper_bound(list.begin(), list.end(), o.order,
                             [](int ord, const Overlay& e) { return ord < e.order; });
  list.insert(at, std::move(o));
}

// Never freed: overlays are removed by components the World tears down at exit.
Overlays& O() {
  static auto* o = new Overlays();
  return *o;
}

bool DrawsBefore(const Renderer* a, const Renderer* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->CreationIndex() < b->CreationIndex();
}

}  // namespace

RenderSystem::OverlayToken RenderSystem::AddOverlay(int order, std::function<void()> draw) {
  Overlays& o = O();
  const OverlayToken token = o.next++;
  if (!draw) return token;
  World::Get().System<RenderSystem>();  // an overlay alone is reason enough to draw
  Overlay entry{token, order, std::move(draw), false};
  if (o.drawing)
    o.addedWhileDrawing.push_back(std::move(entry));
  else
    Insert(o.list, std::move(entry));
  return token;
}

void RenderSystem::RemoveOverlay(OverlayToken token) {
  Overlays& o = O();
  for (Overlay& e : o.list)
    if (e.token == token) e.removed = true;
  std::erase_if(o.addedWhileDrawing, [token](const Overlay& e) { return e.token == token; });
  if (!o.drawing) std::erase_if(o.list, [](const Overlay& e) { return e.removed; });
}

size_t RenderSystem::OverlayCount() {
  const Overlays& o = O();
  size_t n = o.addedWhileDrawing.size();
  for (const Overlay& e : o.list) n += e.removed ? 0 : 1;
  return n;
}

void RenderSystem::CollectRenderers(GameObject* root) {
  if (!root || !root->activeInHierarchy()) return;
  for (const auto& c : root->Components())
    if (auto* r = dynamic_cast<Renderer*>(c.get())) {
      r->repeatedInPass = passSerial;
      if (r->isActiveAndEnabled() && !r->IsDestroyRequested()) layerList.push_back(r);
    }
  for (Transform* child : root->transform()->Children()) CollectRenderers(child->gameObject());
}

bool RenderSystem::Culled(Renderer* r, const RenderView& view) {
  Rect bounds;
  return view.cull && r->WorldBounds(bounds) && !view.Visible(bounds);
}

void RenderSystem::DrawOne(Renderer* r, const RenderView& view) {
  if (Culled(r, view)) {
    ++stats.culled;
    return;
  }
  r->Render(view);
  ++stats.drawn;
}

void RenderSystem::MarkBackgroundRenderers(CameraController& controller) {
  for (CameraController::BackgroundLayer& layer : controller.backgrounds) {
    layerList.clear();
    if (GameObject* target = layer.target.Get()) CollectRenderers(target);
  }
  layerList.clear();
}

void RenderSystem::DrawBackgrounds(Camera& camera, CameraController& controller, const RenderView& baseView) {
  const Vector2 camPos = camera.transform()->position().xy();
  const Rect& vr = baseView.worldRect;
  for (CameraController::BackgroundLayer& layer : controller.backgrounds) {
    GameObject* target = layer.target.Get();
    layerList.clear();
    if (target) CollectRenderers(target);  // marked even when the layer is off: never drawn twice
    if (!layer.enabled || (target && !target->activeInHierarchy())) continue;
    if (!target && layer.sprite.empty()) continue;
    const Vector2 size = layer.tileSize;
    if (!(size.x > 1e-4f) || !(size.y > 1e-4f)) continue;

    const Vector2 layerPos = target ? target->transform()->position().xy() : layer.position;
    const Vector2 shift{camPos.x * layer.parallax.x, camPos.y * layer.parallax.y};
    const Vector2 origin = layerPos + shift + layer.bottomLeft;
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    if (layer.repeatX) {
      i0 = static_cast<int>(std::floor((vr.x - origin.x) / size.x));
      i1 = static_cast<int>(std::floor((vr.x + vr.width - origin.x) / size.x));
    }
    if (layer.repeatY) {
      j0 = static_cast<int>(std::floor((vr.y - origin.y) / size.y));
      j1 = static_cast<int>(std::floor((vr.y + vr.height - origin.y) / size.y));
    }
    if (static_cast<long long>(i1 - i0 + 1) * (j1 - j0 + 1) > kMaxTilesPerLayer) {
      if (!tileWarningGiven)
        Log::WarningF("camera background \"{}\": tile {}x{} is too small for the view; drawing only {} tiles",
                      layer.name, size.x, size.y, kMaxTilesPerLayer);
      tileWarningGiven = true;
    }

    if (target) std::sort(layerList.begin(), layerList.end(), DrawsBefore);
    Texture tex;
    if (!target) {
      const float longSide = std::max(size.x, size.y) * baseView.pixelsPerUnit;
      tex = ArtLibrary::Get(layer.sprite, static_cast<int>(std::ceil(longSide)));
    }
    int count = 0;
    for (int j = j0; j <= j1 && count < kMaxTilesPerLayer; ++j) {
      for (int i = i0; i <= i1 && count < kMaxTilesPerLayer; ++i) {
        const Vector2 step{static_cast<float>(i) * size.x, static_cast<float>(j) * size.y};
        const Vector2 tileMin = origin + step;
        const Rect tileRect{tileMin.x, tileMin.y, size.x, size.y};
        if (!baseView.Visible(tileRect)) continue;
        ++count;
        ++stats.backgroundTiles;
        if (!target) {
          // Whole pixels, so neighbouring tiles meet without a seam.
          Vector2 tl = baseView.ToScreen({tileMin.x, tileMin.y + size.y});
          Vector2 br = baseView.ToScreen({tileMin.x + size.x, tileMin.y});
          tl = {std::round(tl.x), std::round(tl.y)};
          br = {std::round(br.x), std::round(br.y)};
          const Vector2 corners[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
          Draw::TextureQuad(tex, Draw::FullUv, corners, layer.color);
          continue;
        }
        RenderView v = baseView;
        v.worldOffset = step + shift;
        for (Renderer* r : layerList) DrawOne(r, v);
      }
    }
  }
}

void RenderSystem::Draw() {
  stats = {};
  if (!Graphics::IsInitialised()) return;
  ++passSerial;
  Camera* cam = Camera::main();
  Graphics::BeginFrameLazily(cam ? cam->backgroundColor : Color::FromRgba8(120, 190, 240));
  if (cam) {
    RenderView view = cam->View(Graphics::ScreenSize());
    view.cull = cullToView;
    // Pictures shown for the first time this frame are made together before anything is
    // drawn (in parallel), not one after another as each renderer comes to them; while the
    // screen is covered they are made in the background over the next frames instead.
    // Asked before this frame's uploads, so that the frame bringing the last pictures in is not
    // also the one that first draws the world under the cover (see below).
    const bool stillMaking = ArtLibrary::MakingInBackground() && ArtLibrary::BackgroundPending();
    ArtLibrary::FinishBackground();
    wants.clear();
    for (Renderer* r : Renderer::Enabled()) {
      if (!r->isActiveAndEnabled() || r->IsDestroyRequested()) continue;
      Rect bounds;
      if (r->WorldBounds(bounds) && !view.Visible(bounds)) continue;
      r->WantPictures(view, wants);
    }
    if (ArtLibrary::MakingInBackground())
      ArtLibrary::MakeInBackground(wants);
    else
      ArtLibrary::Prepare(wants);
    auto* controller = cam->GetComponent<CameraController>();
    if (controller && !controller->isActiveAndEnabled()) controller = nullptr;
    if (controller) MarkBackgroundRenderers(*controller);
    drawList.clear();
    for (Renderer* r : Renderer::Enabled())
      if (r->repeatedInPass != passSerial && r->isActiveAndEnabled() && !r->IsDestroyRequested()) drawList.push_back(r);
    std::sort(drawList.begin(), drawList.end(), DrawsBefore);
    // A picture that paints the whole screen opaque (a sky) hides whatever is drawn before
    // it, the clear included: in software that clear is a screen's worth of pixels for nothing.
    stats.screenCovered = Graphics::IsSoftware() && std::any_of(drawList.begin(), drawList.end(), [&](Renderer* r) {
                            return !Culled(r, view) && r->CoversScreen(view);
                          });
    // Behind the cover nothing of the world shows: while its pictures are still being made it
    // is not drawn at all, which leaves the frames to the making. Once they are all in, the
    // frames under the cover draw it as usual, so what a first drawing costs (the pictures a
    // renderer makes for itself) is paid there and not on the frame the cover lifts.
    stats.hiddenWhileMaking =
        ArtLibrary::MakingInBackground() && (stillMaking || ArtLibrary::BackgroundPending());
    if (!stats.hiddenWhileMaking) {
      if (stats.screenCovered) Graphics::SkipClear();
      if (controller) DrawBackgrounds(*cam, *controller, view);
      for (Renderer* r : drawList) DrawOne(r, view);
    }
  }
  Graphics::ClearIfDue();  // nothing drawn at all: the frame is still cleared
  Draw::ClearClip();

  Overlays& o = O();
  o.drawing = true;
  for (Overlay& e : o.list)
    if (!e.removed) e.draw();
  o.drawing = false;
  std::erase_if(o.list, [](const Overlay& e) { return e.removed; });
  for (Overlay& e : o.addedWhileDrawing) Insert(o.list, std::move(e));  // drawn from the next frame
  o.addedWhileDrawing.clear();
}
