/*
 * Dresses the four backdrop layers for one theme. Awake finds the camera and the theme, fills the
 * layout tables and then calls ChangeTheme; that order matters, because ChangeTheme checks its row
 * against the filled tables. The theme's index in `themes` is the key to everything else: the same
 * number selects the layout row and the picture in each layer's list. Layer objects are set first,
 * then the camera gets the matching tile sizes and corners.
 */
#include "level/ThemeByCamera.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameManager.h"

RQ_REGISTER_COMPONENT(ThemeByCamera)

void ThemeByCamera::Awake() {
  if (!cam) cam = FindObjectOfType<CameraController>();
  // Without a level flow, currentTheme keeps the value it already had.
  if (GameManager* flow = GameManager::Instance()) currentTheme = flow->CurTheme;
  ConfigBackgroundPosition();
  ChangeTheme();
}

void ThemeByCamera::ConfigBackgroundPosition() {
  // Clearing first keeps the tables at two rows if this runs again.
  listPosition.clear();
  listLocalscale.clear();
  listObjectSize.clear();
  listBottomLeft.clear();
  // Row 0, then row 1; layers sky, cloud, middle, near. The tile's bottom-left is minus
  // half its size, so each tile is centred on its layer.
  listPosition.push_back({Vector2{0.f, 0.f}, Vector2{0.f, 4.13f}, Vector2{0.f, 2.65f}, Vector2{0.f, -1.63f}});
  listLocalscale.push_back({Vector3{40.f, 40.f, 1.f}, Vector3{1.5f, 1.5f, 1.f}, Vector3{1.5f, 1.5f, 1.f}, Vector3{1.5f, 1.5f, 1.f}});
  listObjectSize.push_back({Vector2{25.6f, 25.6f}, Vector2{20.16f, 2.28f}, Vector2{21.6f, 7.14f}, Vector2{21.6f, 6.18f}});
  // For the near layer of this row, a tile of 21.6 by 6.18 gives the corner -10.8, -3.09. Change a
  // size and its corner together.
  listBottomLeft.push_back({Vector2{-12.8f, -12.8f}, Vector2{-10.08f, -1.14f}, Vector2{-10.8f, -3.57f}, Vector2{-10.8f, -3.09f}});
  listPosition.push_back({Vector2{0.f, 0.f}, Vector2{0.f, 1.5f}, Vector2{0.f, 1.5f}, Vector2{0.f, -2.5f}});
  listLocalscale.push_back({Vector3{50.f, 50.f, 1.f}, Vector3{1.f, 1.f, 1.f}, Vector3{1.f, 1.f, 1.f}, Vector3{1.f, 1.f, 1.f}});
  listObjectSize.push_back({Vector2{20.f, 20.f}, Vector2{2.f, 2.f}, Vector2{20.48f, 12.92f}, Vector2{19.2f, 5.f}});
  listBottomLeft.push_back({Vector2{-10.f, -10.f}, Vector2{-1.f, -1.f}, Vector2{-10.24f, -6.46f}, Vector2{-9.6f, -2.5f}});
}

GameObject* ThemeByCamera::Layer(int layer) const {
  switch (layer) {
    case 0: return sky.Get();
    case 1: return cloud.Get();
    case 2: return middle.Get();
    case 3: return near.Get();
    default: return nullptr;
  }
}

const std::string& ThemeByCamera::PictureAt(const std::vector<std::string>& list, int row) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)] : none;
}

void ThemeByCamera::SetActiveAndSprite(GameObject* layer, const std::string& picture) {
  if (!layer) return;
  if (picture.empty()) {
    layer->SetActive(false);
    return;
  }
  // Brings back a layer that an earlier row with an empty picture had hidden.
  layer->SetActive(true);
  if (SpriteRenderer* renderer = layer->GetComponent<SpriteRenderer>()) renderer->sprite = picture;
}

void ThemeByCamera::ChangeRepeatSize(int index) {
  // `index` must be a filled row, which ChangeTheme checks before calling. The loop also stops at
  // the camera's own background count, so a camera with fewer layers is fine.
  if (CameraController* camera = cam.Get())
    for (int layer = 0; layer < kLayers && layer < camera->BackgroundCount(); ++layer)
      camera->SetBackgroundTileSize(layer, listObjectSize[static_cast<size_t>(index)][static_cast<size_t>(layer)]);
}

void ThemeByCamera::ChangeRepeaBottomLeft(int index) {
  if (CameraController* camera = cam.Get())
    for (int layer = 0; layer < kLayers && layer < camera->BackgroundCount(); ++layer)
      camera->SetBackgroundBottomLeft(layer, listBottomLeft[static_cast<size_t>(index)][static_cast<size_t>(layer)]);
}

void ThemeByCamera::ChangeTheme() {
  if (themes.empty()) return;
  const Theme wanted = inEditor ? selectTheme : currentTheme;
  int row = -1;
  // The row follows the order of the content list, not the value of the theme: a theme listed
  // second gets row 1. If a theme is listed twice, the first entry wins.
  for (size_t i = 0; i < themes.size(); ++i)
    if (themes[i] == wanted) {
      row = static_cast<int>(i);
      break;
    }
  if (row < 0) return;
  if (row >= kRows || row >= static_cast<int>(listPosition.size())) {
    Log::ErrorF("ThemeByCamera on \"{}\": theme {} is in row {}, but the layout has {} rows; the backdrop stays as laid out",
                transform()->Path(), ThemeName(wanted), row, kRows);
    return;
  }
  const auto r = static_cast<size_t>(row);
  const std::vector<std::string>* pictures[kLayers] = {&skySprite, &cloudSprite, &middleSprite, &nearSprite};
  for (int layer = 0; layer < kLayers; ++layer) {
    GameObject* object = Layer(layer);
    if (!object) continue;
    const auto l = static_cast<size_t>(layer);
    object->transform()->SetLocalScale(listLocalscale[r][l]);
    object->transform()->SetPosition({listPosition[r][l].x, listPosition[r][l].y, 0.f});
    // A list that is too short is logged, and PictureAt then returns an empty name, which hides
    // the layer. An empty name written in the list hides it without an error.
    if (static_cast<int>(pictures[layer]->size()) <= row)
      Log::ErrorF("ThemeByCamera on \"{}\": no picture of layer {} for row {}; the layer is hidden", transform()->Path(),
                  layer, row);
    SetActiveAndSprite(object, PictureAt(*pictures[layer], row));
  }
  ChangeRepeatSize(row);
  ChangeRepeaBottomLeft(row);
  // Reached only after a full pass; the early returns above leave the previous value standing.
  appliedRow = row;
}
