#pragma once
// The game's vector art: SVG files in content/art/<name>.svg, rasterised with librsvg at the
// size they are shown on screen (in drawable pixels, so the screen's pixel density is
// included) and kept as textures.
//
//   Texture coin = ArtLibrary::Get("coin", 96);    // at least 96 px on its longer side
//   Vector2 units = ArtLibrary::NaturalSize("coin"); // world size at 100 SVG px per unit
//
// Requests are rounded up to a few size steps so a sprite that grows or shrinks slowly is
// not rasterised again every frame. A missing or broken file is reported once (naming the
// file and what is wrong) and shows as a magenta checker, so a level still plays.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class ArtLibrary {
 public:
  // SVG pixels per world unit when a sprite takes its size from the picture.
  static constexpr float kPixelsPerUnit = 100.f;
  // The largest side a picture is ever rasterised at.
  static constexpr int kMaxPixels = 2048;

  // Texture of `name` whose longer side is at least `longSidePixels` (rounded up to a size
  // step, capped at kMaxPixels). 0 means the picture's own size times the pixel density.
  // Empty (invalid) before Graphics is initialised.
  static Texture Get(const std::string& name, int longSidePixels = 0);
  // Texture of `name` rasterised at exactly width x height pixels, for pictures shown upright
  // at a steady size: drawn 1:1, the software renderer copies it without scaling (several
  // times faster than stretching a stepped size, with no temporary surface per draw). A few
  // sizes are kept per picture (the least recently made goes first). Invalid for sizes
  // over kMaxExactPixels; the placeholder when the picture cannot be read.
  static Texture GetExact(const std::string& name, int width, int height);
  static constexpr int kMaxExactPixels = 2048 * 2048;
  static constexpr int kExactSizesPerPicture = 4;

  // A picture too large to make whole at its on-screen size (a sky or a valley spanning the
  // level) is made in square tiles of that size, only where the screen shows it: tile
  // (column, row) covers pixels [column, column + 1) x [row, row + 1) times kTilePixels of the
  // picture made at width x height (the last column and row are cut to the picture's edge).
  // Tiles of one size per picture are kept, up to kTilePixelsPerPicture, the least recently
  // drawn going first; asking for another size drops the old ones. Invalid outside the
  // picture; the placeholder when the picture cannot be read.
  static Texture GetTile(const std::string& name, int width, int height, int column, int row);
  static bool HasTile(const std::string& name, int width, int height, int column, int row);
  // How many tiles of the picture are kept now.
  static size_t TileCount(const std::string& name);
  static constexpr int kTilePixels = 256;
  static constexpr long long kTilePixelsPerPicture = 64LL * kTilePixels * kTilePixels;

  // A picture a renderer is about to ask for: at the size step for `longSide` pixels, or (when
  // width and height are set) at exactly that size.
  struct Want {
    std::string name;
    int longSide = 0;
    int width = 0, height = 0;
    int column = -1, row = -1;  // a tile of the picture made at width x height
  };
  // Makes every wanted picture that is not made yet, rasterising them side by side on worker
  // threads (uploading stays on this thread), so that a frame which first shows many pictures
  // at once (the first frame of a level) costs about one picture per core instead of all of
  // them in turn. What cannot be made is left for Get/GetExact to report.
  static void Prepare(std::span<const Want> wants);

  // While the screen is covered (a scene loading behind the iris), pictures are made in the
  // background instead: MakeInBackground queues what is wanted and returns at once, and the
  // renderers leave out what is still being made. Finished pictures are uploaded a few at a
  // time by FinishBackground, once a frame; with background making off it waits for all of
  // them, so the first uncovered frame is whole.
  static void SetMakeInBackground(bool on);
  static bool MakingInBackground();
  static void MakeInBackground(std::span<const Want> wants);
  static void FinishBackground();
  // Pictures asked for in the background are not all made and uploaded yet.
  static bool BackgroundPending();
  // The wanted picture is made (and kept).
  static bool Has(const Want& want);

  // The picture's own size in SVG pixels (the placeholder's 64x64 when it cannot be read).
  static Vector2 PixelSize(const std::string& name);
  // PixelSize / kPixelsPerUnit: the world size of a sprite left at its natural size.
  static Vector2 NaturalSize(const std::string& name) { return PixelSize(name) / kPixelsPerUnit; }
  // False when the file is missing or broken (the placeholder stands in for it).
  static bool Exists(const std::string& name);
  // The size step a request is served at (exposed so renderers can tell when to re-ask).
  static int SizeStep(int longSidePixels);

  // Where the SVG files are (default: the content folder's art/; an empty path restores it).
  static std::filesystem::path Folder();
  static void SetFolder(std::filesystem::path folder);
  // Drops every cached picture (textures still held elsewhere stay valid).
  static void Clear();

  // Rasterises an SVG file into a straight-alpha ARGB8888 surface of exactly width x height
  // (nullptr with `error` set when it cannot be read). The caller frees the surface.
  static struct SDL_Surface* Rasterise(const std::filesystem::path& file, int width, int height, std::string& error);
  // The same, the picture (of `pictureSize` SVG pixels; nullptr: as Rasterise) stretched to
  // fill width x height whatever its proportions.
  static struct SDL_Surface* RasteriseStretched(const std::filesystem::path& file, int width, int height,
                                                const Vector2* pictureSize, std::string& error);
  // Rasterises only rows [y0, y1) of the picture into `out` (ARGB8888, the whole picture's
  // size), leaving the other rows alone: bands of one picture can be made side by side.
  static bool RasteriseRows(const std::filesystem::path& file, const Vector2* pictureSize, struct SDL_Surface* out,
                            int y0, int y1, std::string& error);
  // The part of the picture stretched to fullWidth x fullHeight whose top-left pixel is
  // (x0, y0), into `out` (ARGB8888) whole.
  static bool RasteriseWindow(const std::filesystem::path& file, const Vector2* pictureSize, int fullWidth,
                              int fullHeight, int x0, int y0, struct SDL_Surface* out, std::string& error);
};
