#pragma once
// A picture from content/art in the world. `size` is in world units before the object's
// scale; (0, 0) takes the picture's own size (100 SVG pixels per unit). The pivot is the
// point of the picture that sits on the object's position, (0, 0) bottom-left to (1, 1)
// top-right. The picture is rasterised at the size it shows on screen, so it stays sharp
// when zoomed or scaled.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/render/Renderer.h"
#include "engine/tween/IColorTarget.h"
#include "engine/render/Texture.h"

class SpriteRenderer : public Renderer, public IColorTarget {
  RQ_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;      // art name ("coin" for content/art/coin.svg); empty draws nothing
  Vector2 size;            // world units; (0, 0): the picture's own size
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::white();  // tint; alpha fades the picture
  bool flipX = false;
  bool flipY = false;

  template <class F>
  static void DeclareFields(F& f) {
    Renderer::DeclareFields(f);
    f.Add("sprite", &SpriteRenderer::sprite);
    f.Add("size", &SpriteRenderer::size).NonNegative();
    f.Add("pivot", &SpriteRenderer::pivot);
    f.Add("color", &SpriteRenderer::color);
    f.Add("flipX", &SpriteRenderer::flipX);
    f.Add("flipY", &SpriteRenderer::flipY);
  }

  // Colour tweens (Tween::Color / Tween::Fade) drive the tint through these.
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  // The world size drawn before scale (size, or the picture's own size).
  Vector2 DrawnSize() const;
  // The four world corners: image top-left, top-right, bottom-right, bottom-left.
  void WorldCorners(Vector2 (&out)[4]) const;

  void Render(const RenderView& view) override;
  void WantPictures(const RenderView& view, std::vector<ArtLibrary::Want>& out) override;
  bool WorldBounds(Rect& out) const override;
  bool CoversScreen(const RenderView& view) override;

 private:
  // The corners on screen and the longer side in pixels; false when nothing is drawn.
  bool ScreenCorners(const RenderView& view, Vector2 (&s)[4], float& longSide) const;
  // The whole-pixel size of an upright, unmirrored quad; false when it is turned or mirrored.
  static bool UprightSize(const Vector2 (&s)[4], int& w, int& h);
  // Draws from a texture of exactly the on-screen size (or from tiles of that size when the
  // picture is too large to make whole); false when that does not apply.
  bool DrawExact(const Vector2 (&screenCorners)[4]);
  // The tiles of a w x h picture placed at (x, y) on screen that the screen shows; false
  // when it shows none.
  struct TileSpan {
    int c0, c1, r0, r1;
  };
  static bool VisibleTiles(int x, int y, int w, int h, TileSpan& span);
  void RefreshNaturalSize() const;
  // The picture's own size, read once per sprite name.
  mutable std::string naturalOf;
  mutable Vector2 natural;
  Texture texture;
  std::string textureOf;
  int textureStep = 0;
  unsigned textureGeneration = 0;
  // The upright on-screen size (whole pixels) of the last frame: once a size holds for two
  // frames the picture is drawn from a texture of exactly that size.
  int lastWidth = 0, lastHeight = 0;
  bool drawnBefore = false;
  Texture exactTexture;
  int exactWidth = 0, exactHeight = 0;
  std::string exactOf;
  unsigned exactGeneration = 0;
};
