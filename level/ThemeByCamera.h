#pragma once
// Picks the camera's repeating backdrop (sky, cloud, middle and near layers) for the level's
// theme. Each entry of `themes` uses one row of a fixed layout table (positions, scales and
// the tiles the camera repeats); the pictures come from the per-layer lists, and an empty
// picture hides its layer for that row. A theme that is not listed leaves the backdrop as the
// scene laid it out. With `inEditor` set, `selectTheme` decides instead of the level's theme.
//
// Content: "cam" (the level camera), "themes" (at most two), "selectTheme", "inEditor",
// "sky"/"cloud"/"middle"/"near" (the layer objects), "skySprite"/"cloudSprite"/
// "middleSprite"/"nearSprite" (art names, one per entry of `themes`).
#include <array>
#include <string>
#include <vector>

#include "data/Theme.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/CameraController.h"

class ThemeByCamera : public Component {
  RQ_COMPONENT(ThemeByCamera)

 public:
  static constexpr int kLayers = 4;  // sky, cloud, middle, near
  static constexpr int kRows = 2;

  Ref<CameraController> cam;
  std::vector<Theme> themes;
  Theme selectTheme = Theme::GrassField;
  bool inEditor = false;
  Ref<GameObject> sky, cloud, middle, near;
  std::vector<std::string> skySprite, cloudSprite, middleSprite, nearSprite;
  std::vector<std::array<Vector2, kLayers>> listPosition;
  std::vector<std::array<Vector3, kLayers>> listLocalscale;
  std::vector<std::array<Vector2, kLayers>> listObjectSize;
  std::vector<std::array<Vector2, kLayers>> listBottomLeft;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("cam", &ThemeByCamera::cam);
    f.Add("themes", &ThemeByCamera::themes);
    f.Add("selectTheme", &ThemeByCamera::selectTheme);
    f.Add("inEditor", &ThemeByCamera::inEditor);
    f.Add("sky", &ThemeByCamera::sky);
    f.Add("cloud", &ThemeByCamera::cloud);
    f.Add("middle", &ThemeByCamera::middle);
    f.Add("near", &ThemeByCamera::near);
    f.Add("skySprite", &ThemeByCamera::skySprite);
    f.Add("cloudSprite", &ThemeByCamera::cloudSprite);
    f.Add("middleSprite", &ThemeByCamera::middleSprite);
    f.Add("nearSprite", &ThemeByCamera::nearSprite);
  }

  // Fills the layout table (once, when the selector is made).
  void ConfigBackgroundPosition();
  // Applies the row of the current theme (see above).
  void ChangeTheme();
  // The row applied last, or -1.
  int AppliedRow() const { return appliedRow; }
  // The level's theme, as the level flow tells it; set by the level (default: grass field).
  Theme currentTheme = Theme::GrassField;

  static void SetActiveAndSprite(GameObject* layer, const std::string& picture);
  void ChangeRepeatSize(int index);
  void ChangeRepeaBottomLeft(int index);

  void Awake() override;

 private:
  GameObject* Layer(int layer) const;
  static const std::string& PictureAt(const std::vector<std::string>& list, int row);
  int appliedRow = -1;
};
