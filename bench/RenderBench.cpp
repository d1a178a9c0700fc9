// One 1280x720 frame on the software renderer (what headless runs and screenshots use):
// a sky background layer plus 300 sprites from the shipped art, all in view.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

void BuildScene(bool rotated) {
  World::Reset();
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 5.f;
  auto* follow = camObject->AddComponent<CameraController>();
  follow->backgrounds[0].sprite = "sky";
  follow->SetBackgroundTileSize(0, {25.6f, 25.6f});
  follow->SetBackgroundBottomLeft(0, {-12.8f, -12.8f});
  const char* art[] = {"ball_face", "coin", "heart", "cloud"};
  std::minstd_rand rnd(7);
  std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.5f, 4.5f), angle(0.f, 360.f), scale(0.6f, 1.4f);
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({x(rnd), y(rnd), 0.f});
    if (rotated) go->transform()->SetLocalEulerAngles({0.f, 0.f, angle(rnd)});
    const float s = scale(rnd);
    go->transform()->SetLocalScale({s, s, 1.f});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = art[i % 4];
    sr->sortingOrder = i % 3;
  }
  World::Get().Frame(1.0 / 60.0);  // starts everything and rasterises the art once
}

void BM_SoftwareFrame300Sprites(benchmark::State& state) {
  Graphics::InitHeadless(1280, 720);
  BuildScene(state.range(0) != 0);
  auto& render = World::Get().System<RenderSystem>();
  for (auto _ : state) {
    render.Draw();
    Graphics::Present();  // the software renderer rasterises the queued frame here
  }
  state.counters["drawn"] = render.LastStats().drawn;
  state.SetLabel(state.range(0) ? "rotated" : "upright");
  World::Reset();
  Graphics::Shutdown();
}
BENCHMARK(BM_SoftwareFrame300Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
