#pragma once
// A GPU image the renderer can draw: a shared handle to an SDL texture plus its size in
// pixels. Copies share the image; the last copy frees it. Textures outlive a renderer
// safely: once Graphics shuts down (or is re-initialised) old handles read invalid and
// freeing them is a no-op, because SDL has already freed their pixels with the renderer.
//
//   Texture t = ArtLibrary::Get("coin", {64, 64});      // from content/art/coin.svg
//   Texture text = Texture::FromSurface(ttfSurface);     // e.g. text rendered with SDL_ttf
//   Draw::Texture(t, Draw::FullUv, {100, 100}, {64, 64});
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

class Texture {
 public:
  // Pictures with some transparency are also classified in square blocks of kBlock pixels,
  // so a 1:1 copy can skip what is clear and copy what is solid without blending
  // (Draw::TextureAt), tinted or not. Small ones are not worth it and report no blocks.
  static constexpr int kBlock = 16;
  static constexpr int kMinClassifiedPixels = 64 * 64;
  enum class Block : unsigned char { Empty, Opaque, Mixed };
  // What of a surface shows: whether it is opaque and, for large ones, its blocks.
  struct Coverage {
    bool opaque = false;
    int blocksWide = 0, blocksHigh = 0;
    std::vector<Block> blocks;
  };

  Texture() = default;

  // Uploads a surface (any format; straight alpha expected). The surface stays the caller's.
  static Texture FromSurface(SDL_Surface* surface, const std::string& debugName = {});
  // Reads what of a surface shows. Reads the pixels only, so it may run on another thread.
  static Coverage Measure(SDL_Surface* surface);
  // Uploads with a coverage measured beforehand.
  static Texture FromSurface(SDL_Surface* surface, const std::string& debugName, Coverage coverage);
  // Takes ownership of a texture made on the current renderer.
  static Texture Adopt(SDL_Texture* texture, const std::string& debugName = {});
  // The same, with what of it shows measured beforehand.
  static Texture Adopt(SDL_Texture* texture, const std::string& debugName, Coverage coverage);

  // Null when empty or when the renderer it was made on is gone.
  SDL_Texture* Handle() const;
  bool IsValid() const { return Handle() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  int Width() const { return data ? data->width : 0; }
  int Height() const { return data ? data->height : 0; }
  const std::string& DebugName() const;
  // Every pixel fully covers what is behind it: drawn without blending when untinted by
  // alpha, which the software renderer does about twice as fast.
  bool IsOpaque() const { return data && data->opaque; }
  bool HasBlocks() const { return data && !data->blocks.empty(); }
  int BlocksWide() const { return data ? data->blocksWide : 0; }
  int BlocksHigh() const { return data ? data->blocksHigh : 0; }
  Block BlockAt(int bx, int by) const;
  // The picture's own pixels (ARGB8888, PixelPitch() pixels a row) where the software renderer
  // keeps them readable, for blending them ourselves (SoftwareBlend); nullptr otherwise.
  const uint32_t* Pixels() const;
  int PixelPitch() const { return data ? data->pixelPitch : 0; }
  bool operator==(const Texture& o) const { return data == o.data; }

 private:
  struct Data {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    unsigned rendererGeneration = 0;
    bool opaque = false;
    int blocksWide = 0, blocksHigh = 0;
    std::vector<Block> blocks;
    const uint32_t* pixels = nullptr;
    int pixelPitch = 0;
    std::string name;
    ~Data();
  };
  std::shared_ptr<Data> data;
};
