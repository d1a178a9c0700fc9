#include "engine/render/ArtLibrary.h"

#include <SDL.h>
#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__EMSCRIPTEN__)
#include "engine/platform/BrowserSvg.h"
#else
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace {

struct Entry {
  bool loaded = false;  // header read
  bool ok = false;
  Vector2 pixelSize{64.f, 64.f};
  std::unordered_map<int, Texture> bySize;  // size step -> texture
  struct Exact {
    int width, height;
    Texture texture;
  };
  std::vector<Exact> exact;  // most recently made last
  // Tiles of the picture made at tileWidth x tileHeight, by TileKey.
  struct Tile {
    Texture texture;
    uint64_t lastUse = 0;
  };
  int tileWidth = 0, tileHeight = 0;
  std::unordered_map<uint64_t, Tile> tiles;
};

// A picture made in the background: everything the worker needs is its own, so a world
// reset or a cleared library meanwhile cannot pull anything from under it.
// What a wanted picture is made as: at a size step, at an exact size (step 0), or as a tile
// (column >= 0) of the picture made at fullWidth x fullHeight. width x height is the
// surface's own size.
struct MadeAs {
  int step = 0;
  int width = 0, height = 0;
  int column = -1, row = -1, fullWidth = 0, fullHeight = 0;
  bool operator==(const MadeAs&) const = default;
};

struct BackgroundJob : MadeAs {
  std::string name, key;
  std::filesystem::path file;
  Vector2 pictureSize;
  unsigned generation = 0;  // the renderer it is for
  SDL_Surface* surface = nullptr;
  Texture::Coverage coverage;
  std::string error;  // set when it could not be made
};

struct Background {
  bool on = false;
  std::mutex mutex;
  std::condition_variable wake, finished;
  std::deque<std::unique_ptr<BackgroundJob>> todo;
  std::vector<std::unique_ptr<BackgroundJob>> done;
  size_t unfinished = 0;                // queued or being made
  std::unordered_set<std::string> keys;  // of every job not yet uploaded (main thread only)
  std::vector<std::thread> workers;
};

struct Library {
  std::optional<std::filesystem::path> folder;
  std::unordered_map<std::string, Entry> entries;
  Texture placeholder;
  unsigned placeholderGeneration = 0;
  uint64_t useClock = 0;  // ticks at every tile handed out, for dropping the stalest
  Background background;
};

// Never freed: textures must not be released after SDL has gone at exit.
Library& L() {
  static auto* lib = new Library();
  return *lib;
}

std::filesystem::path FileOf(const std::string& name) { return ArtLibrary::Folder() / (name + ".svg"); }

// Reads the picture's size; false (with the reason) when the file cannot be parsed.
bool ReadHeader(const std::filesystem::path& file, Vector2& size, std::string& error) {
#if defined(__EMSCRIPTEN__)
  return BrowserSvg::ReadSize(file, size, error);
#else
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!h) {
    error = err ? err->message : "cannot be read";
    if (err) g_error_free(err);
    return false;
  }
  double w = 0, hgt = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0 || hgt <= 0) {
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(h, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
      w = viewBox.width;
      hgt = viewBox.height;
    } else {
      w = hgt = 100.0;  // nothing says how big it is: a square
    }
  }
  g_object_unref(h);
  size = {static_cast<float>(w), static_cast<float>(hgt)};
  return true;
#endif
}

Entry& Find(const std::string& name) {
  Entry& e = L().entries[name];
  if (!e.loaded) {
    e.loaded = true;
    std::string error;
    const auto file = FileOf(name);
    if (name.empty()) {
      error = "no picture name given";
    } else if (!std::filesystem::exists(file)) {
      error = "file not found";
    }
    if (error.empty() && ReadHeader(file, e.pixelSize, error)) {
      e.ok = true;
    } else {
      e.ok = false;
      e.pixelSize = {64.f, 64.f};
      Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, file.string(), error);
    }
  }
  return e;
}

Texture Placeholder() {
  Library& lib = L();
  if (lib.placeholder.IsValid() && lib.placeholderGeneration == Graphics::RendererGeneration()) return lib.placeholder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  for (int y = 0; y < 64; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 64; ++x) row[x] = ((x / 16 + y / 16) % 2) ? 0xFFFF00FFu : 0xFF000000u;
  }
  lib.placeholder = Texture::FromSurface(s, "placeholder");
  lib.placeholderGeneration = Graphics::RendererGeneration();
  SDL_FreeSurface(s);
  return lib.placeholder;
}

// The size step a want is made at (0 for an exact size or a tile).
int StepOf(const ArtLibrary::Want& want, const Entry& e) {
  if (want.width > 0 && want.height > 0) return 0;
  return ArtLibrary::SizeStep(want.longSide > 0 ? want.longSide
                                                : static_cast<int>(std::ceil(std::max(e.pixelSize.x, e.pixelSize.y) *
                                                                             Graphics::PixelDensity())));
}

// The pixel size a size step gives a picture of its proportions.
void StepDimensions(const Entry& e, int step, int& w, int& h) {
  const float longSide = std::max(e.pixelSize.x, e.pixelSize.y);
  w = std::max(1, static_cast<int>(std::lround(e.pixelSize.x / longSide * static_cast<float>(step))));
  h = std::max(1, static_cast<int>(std::lround(e.pixelSize.y / longSide * static_cast<float>(step))));
}

Texture StoreStep(Entry& e, int step, Texture t) {
  if (!t) return {};
  SDL_SetTextureScaleMode(t.Handle(), SDL_ScaleModeLinear);
  e.bySize[step] = t;
  return t;
}

Texture StoreExact(Entry& e, int width, int height, Texture t) {
  if (!t) return {};
  std::erase_if(e.exact, [&](const Entry::Exact& x) { return !x.texture.IsValid() || (x.width == width && x.height == height); });
  if (static_cast<int>(e.exact.size()) >= ArtLibrary::kExactSizesPerPicture) e.exact.erase(e.exact.begin());
  e.exact.push_back({width, height, t});
  return t;
}

uint64_t TileKey(int column, int row) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
}

bool TileInside(int width, int height, int column, int row) {
  constexpr long long T = ArtLibrary::kTilePixels;
  return width > 0 && height > 0 && column >= 0 && row >= 0 && column * T < width && row * T < height;
}

// The pixels of the whole picture a tile covers.
SDL_Rect TileRect(int width, int height, int column, int row) {
  constexpr int T = ArtLibrary::kTilePixels;
  return {column * T, row * T, std::min(T, width - column * T), std::min(T, height - row * T)};
}

bool HasTileIn(const Entry& e, int width, int height, int column, int row) {
  if (e.tileWidth != width || e.tileHeight != height) return false;
  auto it = e.tiles.find(TileKey(column, row));
  return it != e.tiles.end() && it->second.texture.IsValid();
}

Texture StoreTile(Entry& e, int width, int height, int column, int row, Texture t) {
  if (e.tileWidth != width || e.tileHeight != height) {
    e.tiles.clear();  // shown at another size now (the zoom changed): the old tiles are of no use
    e.tileWidth = width;
    e.tileHeight = height;
  }
  if (!t) return {};
  // Room for the budget, and never less than two screens' worth, so that the tiles one frame
  // shows are not dropped while it draws them.
  constexpr long long T = ArtLibrary::kTilePixels;
  const long long screenTiles =
      (Graphics::ScreenWidth() / T + 2) * static_cast<long long>(Graphics::ScreenHeight() / T + 2);
  const size_t keep =
      static_cast<size_t>(std::max(ArtLibrary::kTilePixelsPerPicture / (T * T), 2 * screenTiles));
  while (e.tiles.size() >= keep) {
    auto stalest = std::min_element(e.tiles.begin(), e.tiles.end(),
                                    [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    e.tiles.erase(stalest);
  }
  e.tiles[TileKey(column, row)] = {t, ++L().useClock};
  return t;
}

#if !defined(__EMSCRIPTEN__)
RsvgHandle* OpenSvg(const std::filesystem::path& file, std::string& error);
bool DrawPartWith(RsvgHandle* h, const Vector2* pictureSize, int fullWidth, int fullHeight, int x0, int y0,
                  SDL_Surface* out, int rowFrom, int rowTo, std::string& error);
#endif

// The cores this process may run on (a process pinned to some cores sees only those).
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool HasExact(const Entry& e, int width, int height) {
  for (const Entry::Exact& x : e.exact)
    if (x.width == width && x.height == height && x.texture.IsValid()) return true;
  return false;
}

// How a want is made; false when it cannot be (a tile outside its picture, an exact size
// over the limit).
bool Resolve(const ArtLibrary::Want& want, const Entry& e, MadeAs& out) {
  out = {};
  if (want.column >= 0) {
    if (!TileInside(want.width, want.height, want.column, want.row)) return false;
    const SDL_Rect r = TileRect(want.width, want.height, want.column, want.row);
    out.width = r.w;
    out.height = r.h;
    out.column = want.column;
    out.row = want.row;
    out.fullWidth = want.width;
    out.fullHeight = want.height;
    return true;
  }
  if (want.width > 0 && want.height > 0) {
    out.width = want.width;
    out.height = want.height;
    return static_cast<long long>(want.width) * want.height <= ArtLibrary::kMaxExactPixels;
  }
  out.step = StepOf(want, e);
  StepDimensions(e, out.step, out.width, out.height);
  return true;
}

bool HasMade(const Entry& e, const MadeAs& m) {
  if (m.column >= 0) return HasTileIn(e, m.fullWidth, m.fullHeight, m.column, m.row);
  if (m.step == 0) return HasExact(e, m.width, m.height);
  auto it = e.bySize.find(m.step);
  return it != e.bySize.end() && it->second.IsValid();
}

}  // namespace

int ArtLibrary::SizeStep(int longSidePixels) {
  if (longSidePixels <= 16) return 16;
  if (longSidePixels >= kMaxPixels) return kMaxPixels;
  // Steps of a quarter octave: at most ~19% larger than asked, few re-rasterisations.
  const double steps = std::ceil(std::log2(static_cast<double>(longSidePixels)) * 4.0 - 1e-9);
  return std::min(kMaxPixels, static_cast<int>(std::ceil(std::exp2(steps / 4.0))));
}

Texture ArtLibrary::Get(const std::string& name, int longSidePixels) {
  if (!Graphics::IsInitialised()) return {};
  Entry& e = Find(name);
  if (!e.ok) return Placeholder();
  if (longSidePixels <= 0)
    longSidePixels = static_cast<int>(std::ceil(std::max(e.pixelSize.x, e.pixelSize.y) * Graphics::PixelDensity()));
  const int step = SizeStep(longSidePixels);
  auto it = e.bySize.find(step);
  if (it != e.bySize.end() && it->second.IsValid()) return it->second;

  int w = 0, h = 0;
  StepDimensions(e, step, w, h);
  std::string error;
  SDL_Surface* s = Rasterise(FileOf(name), w, h, error);
  if (!s) {
    Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, FileOf(name).string(), error);
    e.ok = false;
    return Placeholder();
  }
  Texture t = StoreStep(e, step, Texture::FromSurface(s, name));
  SDL_FreeSurface(s);
  if (!t) return Placeholder();
  return t;
}

Texture ArtLibrary::GetExact(const std::string& name, int width, int height) {
  if (!Graphics::IsInitialised() || width <= 0 || height <= 0 ||
      static_cast<long long>(width) * height > kMaxExactPixels)
    return {};
  Entry& e = Find(name);
  if (!e.ok) return Placeholder();
  for (const Entry::Exact& x : e.exact)
    if (x.width == width && x.height == height && x.texture.IsValid()) return x.texture;
  std::string error;
  SDL_Surface* s = RasteriseStretched(FileOf(name), width, height, &e.pixelSize, error);
  if (!s) {
    Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, FileOf(name).string(), error);
    e.ok = false;
    return Placeholder();
  }
  Texture t = StoreExact(e, width, height, Texture::FromSurface(s, name));
  SDL_FreeSurface(s);
  return t;
}

Texture ArtLibrary::GetTile(const std::string& name, int width, int height, int column, int row) {
  if (!Graphics::IsInitialised() || !TileInside(width, height, column, row)) return {};
  Entry& e = Find(name);
  if (!e.ok) return Placeholder();
  if (e.tileWidth == width && e.tileHeight == height) {
    auto it = e.tiles.find(TileKey(column, row));
    if (it != e.tiles.end() && it->second.texture.IsValid()) {
      it->second.lastUse = ++L().useClock;
      return it->second.texture;
    }
  }
  const SDL_Rect r = TileRect(width, height, column, row);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  std::string error;
  if (!RasteriseWindow(FileOf(name), &e.pixelSize, width, height, r.x, r.y, s, error)) {
    Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", name, FileOf(name).string(), error);
    SDL_FreeSurface(s);
    e.ok = false;
    return Placeholder();
  }
  Texture t = StoreTile(e, width, height, column, row, Texture::FromSurface(s, name));
  SDL_FreeSurface(s);
  return t;
}

bool ArtLibrary::HasTile(const std::string& name, int width, int height, int column, int row) {
  auto it = L().entries.find(name);
  return it != L().entries.end() && HasTileIn(it->second, width, height, column, row);
}

size_t ArtLibrary::TileCount(const std::string& name) {
  auto it = L().entries.find(name);
  return it == L().entries.end() ? 0 : it->second.tiles.size();
}

void ArtLibrary::Prepare(std::span<const Want> wants) {
#if defined(__EMSCRIPTEN__)
  // The page runs on one thread: pictures are made as they are asked for.
  (void)wants;
  return;
#else
  if (!Graphics::IsInitialised() || wants.size() < 2) return;
  struct Job : MadeAs {
    const std::string* name = nullptr;
    Entry* entry = nullptr;
    std::filesystem::path file;
    SDL_Surface* surface = nullptr;
    Texture::Coverage coverage;
    SDL_Texture* texture = nullptr;  // locked, `surface` drawing straight into its pixels
  };
  std::vector<Job> jobs;
  for (const Want& want : wants) {
    Entry& e = Find(want.name);
    MadeAs as;
    if (!e.ok || !Resolve(want, e, as) || HasMade(e, as) ||
        std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.entry == &e && j == as; }))
      continue;
    Job& j = jobs.emplace_back();
    static_cast<MadeAs&>(j) = as;
    j.name = &want.name;
    j.entry = &e;
    j.file = FileOf(want.name);
  }
  if (jobs.size() < 2) return;  // one picture costs the same made here or when it is asked for

  // Large pictures are cut into bands of rows so that one big picture (a sky) does not keep
  // the others waiting; each band is drawn straight into its rows of the picture's surface.
  struct Band {
    Job* job;
    int y0, y1;
    int tiles = 0;  // or this many tile jobs from `job` on, all of one picture at one size
  };
  std::vector<Band> bands;
  // Where the renderer lets us, each picture is drawn straight into the pixels of its texture
  // (one made to be written to): no second copy of the picture to allocate, clear and upload.
  SDL_Renderer* renderer = Graphics::Renderer();
  auto makeSurface = [renderer](Job& j) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, j.width, j.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
      if (pitch == cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, j.width))
        j.surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, j.width, j.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
      if (j.surface) {
        j.texture = t;
        return;
      }
      SDL_UnlockTexture(t);
    }
    if (t) SDL_DestroyTexture(t);
    j.surface = SDL_CreateRGBSurfaceWithFormat(0, j.width, j.height, 32, SDL_PIXELFORMAT_ARGB8888);
  };
  constexpr long long kBandPixels = 256 * 1024;
  const int helpers = std::min(UsableCores() - 1, 7);
  // Tiles of one picture go in runs, each read from the file once: a small tile costs less to
  // draw than the file costs to read.
  constexpr int kTilesPerRun = 6;
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& j = jobs[i];
    if (j.column < 0) continue;
    size_t n = 0;
    while (i + n < jobs.size() && n < kTilesPerRun && jobs[i + n].column >= 0 && jobs[i + n].entry == j.entry &&
           jobs[i + n].fullWidth == j.fullWidth && jobs[i + n].fullHeight == j.fullHeight) {
      Job& t = jobs[i + n];
      makeSurface(t);
      ++n;
    }
    bands.push_back({&j, 0, 0, static_cast<int>(n)});
    i += n - 1;
  }
  for (Job& j : jobs) {
    if (j.column >= 0) continue;
    makeSurface(j);
    if (!j.surface) continue;
    const long long pixels = static_cast<long long>(j.width) * j.height;
    // Alone on one core a band only adds its own parse of the file.
    const int count = helpers > 0 ? static_cast<int>(std::clamp<long long>(pixels / kBandPixels, 1, 16)) : 1;
    const int rows = std::max(1, (j.height + count - 1) / count);
    for (int y = 0; y < j.height; y += rows) bands.push_back({&j, y, std::min(j.height, y + rows)});
  }
  std::vector<char> failed(jobs.size(), 0);
  // Each worker takes the next band; librsvg and cairo draw separate surfaces in parallel.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < bands.size(); i = next++) {
      const Band& b = bands[i];
      std::string error;
      const Job& j = *b.job;
      const Vector2* stretched = j.step == 0 ? &j.entry->pixelSize : nullptr;
      if (b.tiles > 0) {
        RsvgHandle* h = OpenSvg(j.file, error);
        for (int k = 0; k < b.tiles; ++k) {
          const Job& t = b.job[k];
          const SDL_Rect r = TileRect(t.fullWidth, t.fullHeight, t.column, t.row);
          if (!h || !t.surface ||
              !DrawPartWith(h, stretched, t.fullWidth, t.fullHeight, r.x, r.y, t.surface, 0, t.height, error))
            failed[static_cast<size_t>(&t - jobs.data())] = 1;
        }
        if (h) g_object_unref(h);
      } else if (!RasteriseRows(j.file, stretched, j.surface, b.y0, b.y1, error)) {
        failed[static_cast<size_t>(b.job - jobs.data())] = 1;
      }
    }
  };
  const size_t workers = std::min<size_t>(bands.size() - 1, static_cast<size_t>(std::max(helpers, 0)));
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < jobs.size(); ++i)
    if (failed[i] && jobs[i].surface) {
      SDL_FreeSurface(jobs[i].surface);
      jobs[i].surface = nullptr;
      if (jobs[i].texture) {
        SDL_UnlockTexture(jobs[i].texture);
        SDL_DestroyTexture(jobs[i].texture);
        jobs[i].texture = nullptr;
      }
    }
  // What shows of each picture, measured side by side as well.
  next = 0;
  auto measure = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++)
      if (jobs[i].surface) jobs[i].coverage = Texture::Measure(jobs[i].surface);
  };
  threads.clear();
  for (size_t i = 0; i < std::min(workers, jobs.size() - 1); ++i) threads.emplace_back(measure);
  measure();
  for (std::thread& t : threads) t.join();

  for (Job& j : jobs) {
    if (!j.surface) continue;  // Get/GetExact make it again and report what is wrong
    Texture t;
    if (j.texture) {
      SDL_UnlockTexture(j.texture);
      t = Texture::Adopt(j.texture, *j.name, std::move(j.coverage));
    } else {
      t = Texture::FromSurface(j.surface, *j.name, std::move(j.coverage));
    }
    SDL_FreeSurface(j.surface);
    if (j.column >= 0)
      StoreTile(*j.entry, j.fullWidth, j.fullHeight, j.column, j.row, std::move(t));
    else if (j.step == 0)
      StoreExact(*j.entry, j.width, j.height, std::move(t));
    else
      StoreStep(*j.entry, j.step, std::move(t));
  }
#endif
}

namespace {

// What identifies a picture in the making: its name and the size it is made at.
std::string JobKey(const std::string& name, const MadeAs& as) {
  return name + '|' + std::to_string(as.step) + '|' + std::to_string(as.width) + 'x' + std::to_string(as.height) +
         '|' + std::to_string(as.column) + ',' + std::to_string(as.row) + '|' + std::to_string(as.fullWidth) + 'x' +
         std::to_string(as.fullHeight);
}

#if !defined(__EMSCRIPTEN__)
void MakeJob(BackgroundJob& j) {
  j.surface = SDL_CreateRGBSurfaceWithFormat(0, j.width, j.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!j.surface) {
    j.error = SDL_GetError();
    return;
  }
  bool drawn = false;
  if (j.column >= 0) {
    const SDL_Rect r = TileRect(j.fullWidth, j.fullHeight, j.column, j.row);
    drawn = ArtLibrary::RasteriseWindow(j.file, &j.pictureSize, j.fullWidth, j.fullHeight, r.x, r.y, j.surface, j.error);
  } else {
    drawn = ArtLibrary::RasteriseRows(j.file, j.step == 0 ? &j.pictureSize : nullptr, j.surface, 0, j.height, j.error);
  }
  if (!drawn) {
    SDL_FreeSurface(j.surface);
    j.surface = nullptr;
    if (j.error.empty()) j.error = "cannot be drawn";
    return;
  }
  j.coverage = Texture::Measure(j.surface);
}

void BackgroundWorker(Background& bg) {
  std::unique_lock lock(bg.mutex);
  for (;;) {
    bg.wake.wait(lock, [&] { return !bg.todo.empty(); });
    std::unique_ptr<BackgroundJob> job = std::move(bg.todo.front());
    bg.todo.pop_front();
    lock.unlock();
    MakeJob(*job);
    lock.lock();
    bg.done.push_back(std::move(job));
    --bg.unfinished;
    bg.finished.notify_all();
  }
}

void Upload(BackgroundJob& j) {
  // Made for a renderer that has gone since (a test's screen, a recreated window): of no use.
  const bool current = Graphics::IsInitialised() && j.generation == Graphics::RendererGeneration();
  if (!j.error.empty()) {
    if (current) {
      Log::ErrorF("art: \"{}\" ({}): {}; showing a placeholder", j.name, j.file.string(), j.error);
      Find(j.name).ok = false;
    }
    return;
  }
  if (!current || !j.surface) return;
  Texture t = Texture::FromSurface(j.surface, j.name, std::move(j.coverage));
  Entry& e = Find(j.name);
  if (!e.ok) return;
  if (j.column >= 0)
    StoreTile(e, j.fullWidth, j.fullHeight, j.column, j.row, std::move(t));
  else if (j.step == 0)
    StoreExact(e, j.width, j.height, std::move(t));
  else
    StoreStep(e, j.step, std::move(t));
}
#endif

}  // namespace

void ArtLibrary::SetMakeInBackground(bool on) {
#if !defined(__EMSCRIPTEN__)
  L().background.on = on;
#else
  (void)on;  // the page has no threads to make pictures on
#endif
}

bool ArtLibrary::MakingInBackground() { return L().background.on; }

bool ArtLibrary::BackgroundPending() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return !L().background.keys.empty();
#endif
}

bool ArtLibrary::Has(const Want& want) {
  auto it = L().entries.find(want.name);
  MadeAs as;
  return it != L().entries.end() && Resolve(want, it->second, as) && HasMade(it->second, as);
}

void ArtLibrary::MakeInBackground(std::span<const Want> wants) {
#if defined(__EMSCRIPTEN__)
  (void)wants;
#else
  Background& bg = L().background;
  if (!Graphics::IsInitialised()) return;
  std::vector<std::unique_ptr<BackgroundJob>> fresh;
  for (const Want& want : wants) {
    Entry& e = Find(want.name);
    MadeAs as;
    if (!e.ok || !Resolve(want, e, as) || HasMade(e, as)) continue;
    std::string key = JobKey(want.name, as);
    if (!bg.keys.insert(key).second) continue;  // already on its way
    auto job = std::make_unique<BackgroundJob>();
    static_cast<MadeAs&>(*job) = as;
    job->key = std::move(key);
    job->name = want.name;
    job->file = FileOf(want.name);
    job->pictureSize = e.pixelSize;
    job->generation = Graphics::RendererGeneration();
    fresh.push_back(std::move(job));
  }
  if (fresh.empty()) return;
  if (bg.workers.empty()) {
    // Kept for the game's life, asleep while there is nothing to make.
    const int count = std::clamp(UsableCores() - 1, 1, 4);
    for (int i = 0; i < count; ++i) bg.workers.emplace_back(BackgroundWorker, std::ref(bg));
  }
  {
    std::lock_guard lock(bg.mutex);
    bg.unfinished += fresh.size();
    for (auto& job : fresh) bg.todo.push_back(std::move(job));
  }
  bg.wake.notify_all();
#endif
}

void ArtLibrary::FinishBackground() {
#if !defined(__EMSCRIPTEN__)
  Background& bg = L().background;
  if (bg.keys.empty()) return;
  std::vector<std::unique_ptr<BackgroundJob>> ready;
  {
    std::unique_lock lock(bg.mutex);
    if (!bg.on) bg.finished.wait(lock, [&] { return bg.unfinished == 0; });
    ready.swap(bg.done);
  }
  // Uploading costs the main thread too: a few milliseconds of it a frame while covered.
  constexpr double kUploadMsPerFrame = 4.0;
  const auto start = std::chrono::steady_clock::now();
  size_t i = 0;
  for (; i < ready.size(); ++i) {
    if (bg.on && i > 0 &&
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() > kUploadMsPerFrame)
      break;
    Upload(*ready[i]);
    if (ready[i]->surface) SDL_FreeSurface(ready[i]->surface);
    bg.keys.erase(ready[i]->key);
  }
  if (i < ready.size()) {
    std::lock_guard lock(bg.mutex);
    bg.done.insert(bg.done.begin(), std::make_move_iterator(ready.begin() + static_cast<long>(i)),
                   std::make_move_iterator(ready.end()));
  }
#endif
}

SDL_Surface* ArtLibrary::Rasterise(const std::filesystem::path& file, int width, int height, std::string& error) {
  return RasteriseStretched(file, width, height, nullptr, error);
}

SDL_Surface* ArtLibrary::RasteriseStretched(const std::filesystem::path& file, int width, int height,
                                            const Vector2* pictureSize, std::string& error) {
#if defined(__EMSCRIPTEN__)
  return BrowserSvg::Rasterise(file, width, height, pictureSize, error);
#else
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!RasteriseRows(file, pictureSize, out, 0, height, error)) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
#endif
}

namespace {

#if !defined(__EMSCRIPTEN__)
// Draws rows [rowFrom, rowTo) of `out`, which shows the picture stretched to fullWidth x
// fullHeight from its pixel (x0, y0) on, in straight alpha. Bands of one surface, and tiles
// of one picture, can be drawn side by side: each call reads the file for itself.
RsvgHandle* OpenSvg(const std::filesystem::path& file, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!h) {
    error = err ? err->message : "cannot be read";
    if (err) g_error_free(err);
  }
  return h;
}

// As DrawPart, with the file already read (reading costs more than drawing a small tile).
bool DrawPartWith(RsvgHandle* h, const Vector2* pictureSize, int fullWidth, int fullHeight, int x0, int y0,
                  SDL_Surface* out, int rowFrom, int rowTo, std::string& error) {
  const int width = out->w;
  if (out->format->format != SDL_PIXELFORMAT_ARGB8888 || out->pitch != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    error = "the surface is not laid out as cairo draws";
    return false;
  }
  GError* err = nullptr;
  // Cairo draws straight into the rows of the surface: its ARGB32 is a native-endian 32-bit
  // word like SDL's ARGB8888, only with premultiplied colour (put straight below).
  auto* rows = static_cast<unsigned char*>(out->pixels) + static_cast<size_t>(rowFrom) * out->pitch;
  std::memset(rows, 0, static_cast<size_t>(rowTo - rowFrom) * out->pitch);
  cairo_surface_t* cs = cairo_image_surface_create_for_data(rows, CAIRO_FORMAT_ARGB32, width, rowTo - rowFrom, out->pitch);
  cairo_t* cr = cairo_create(cs);
  cairo_translate(cr, -x0, -(y0 + rowFrom));
  RsvgRectangle viewport{0, 0, static_cast<double>(fullWidth), static_cast<double>(fullHeight)};
  // Drawn at its own proportions and then stretched to fill the surface, as a stretched
  // sprite shows it (a viewport alone would keep the proportions and leave margins).
  if (pictureSize && pictureSize->x > 0.f && pictureSize->y > 0.f) {
    cairo_scale(cr, fullWidth / static_cast<double>(pictureSize->x), fullHeight / static_cast<double>(pictureSize->y));
    viewport = {0, 0, static_cast<double>(pictureSize->x), static_cast<double>(pictureSize->y)};
  }
  bool drawn = rsvg_handle_render_document(h, cr, &viewport, &err);
  if (!drawn) {
    error = err ? err->message : "cannot be drawn";
    if (err) g_error_free(err);
  }
  cairo_destroy(cr);
  cairo_surface_flush(cs);
  if (drawn && cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(cs));
    drawn = false;
  }
  cairo_surface_destroy(cs);
  if (!drawn) return false;
  for (int y = rowFrom; y < rowTo; ++y) {
    auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = px[x];
      const uint32_t a = p >> 24;
      if (a == 0) {
        px[x] = 0;
      } else if (a != 255) {
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255u, (c * 255u + a / 2) / a); };
        px[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
      }
    }
  }
  return true;
}

bool DrawPart(const std::filesystem::path& file, const Vector2* pictureSize, int fullWidth, int fullHeight, int x0,
              int y0, SDL_Surface* out, int rowFrom, int rowTo, std::string& error) {
  RsvgHandle* h = OpenSvg(file, error);
  if (!h) return false;
  const bool drawn = DrawPartWith(h, pictureSize, fullWidth, fullHeight, x0, y0, out, rowFrom, rowTo, error);
  g_object_unref(h);
  return drawn;
}
#endif

}  // namespace

bool ArtLibrary::RasteriseRows(const std::filesystem::path& file, const Vector2* pictureSize, SDL_Surface* out,
                               int y0, int y1, std::string& error) {
#if defined(__EMSCRIPTEN__)
  // The browser draws whole pictures only (and the page has no threads to share bands among).
  error = "drawing part of a picture is not available in the browser";
  return false;
#else
  return DrawPart(file, pictureSize, out->w, out->h, 0, 0, out, y0, y1, error);
#endif
}

bool ArtLibrary::RasteriseWindow(const std::filesystem::path& file, const Vector2* pictureSize, int fullWidth,
                                 int fullHeight, int x0, int y0, SDL_Surface* out, std::string& error) {
#if defined(__EMSCRIPTEN__)
  // The browser draws whole pictures only; its sprites do not ask for tiles.
  (void)file, (void)pictureSize, (void)fullWidth, (void)fullHeight, (void)x0, (void)y0, (void)out;
  error = "drawing part of a picture is not available in the browser";
  return false;
#else
  return DrawPart(file, pictureSize, fullWidth, fullHeight, x0, y0, out, 0, out->h, error);
#endif
}

Vector2 ArtLibrary::PixelSize(const std::string& name) { return Find(name).pixelSize; }
bool ArtLibrary::Exists(const std::string& name) { return Find(name).ok; }

std::filesystem::path ArtLibrary::Folder() {
  Library& lib = L();
  return lib.folder ? *lib.folder : ContentLoader::Root() / "art";
}

void ArtLibrary::SetFolder(std::filesystem::path folder) {
  if (folder.empty())
    L().folder.reset();
  else
    L().folder = std::move(folder);
  Clear();
}

void ArtLibrary::Clear() {
  Library& lib = L();
  lib.entries.clear();
  lib.placeholder = {};
}
