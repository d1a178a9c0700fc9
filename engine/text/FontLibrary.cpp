/*
 * Cuts UTF-8 text into runs of one script, and opens and caches the fonts that measure and draw
 * such runs. Characters are classified one by one and merged into byte ranges; the metrics, width
 * and drawing calls then take a script with its text. Those calls get their font from Font, which
 * falls back to the Latin face and rests on OpenExact. The state they share is the font cache, the
 * file paths and a failure flag per path. Changing a path clears cache and flags, so font pointers
 * fetched earlier must not be kept.
 */
#include "engine/text/FontLibrary.h"

#include <SDL.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#if defined(__EMSCRIPTEN__)
// The page carries only the characters the game's texts use (scripts/web/fonts.py).
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei-game.ttf";
#else
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif
constexpr const char* kLohitDevanagari = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";
// The glyph check for neutral characters does not depend on the size.
constexpr int kProbeSize = 16;

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

}  // namespace

void FontLibrary::FontCloser::operator()(TTF_Font* f) const {
  // SDL_ttf needs its fonts closed before it shuts down, so a handle that outlives the library is
  // dropped without a call.
  if (f && TTF_WasInit()) TTF_CloseFont(f);
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  for (int f = 0; f < kFaceCount; ++f)
    for (bool bold : {false, true}) paths[Slot(static_cast<Face>(f), bold)] = DefaultPath(static_cast<Face>(f), bold);
  // Only a start made here is recorded in ttfStarted, so the destructor leaves alone a library
  // that was already running. The paths are set first and stay usable even if the start fails.
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      Log::ErrorF("fonts: cannot start the font renderer: {}; no text will be drawn", TTF_GetError());
      return;
    }
    ttfStarted = true;
  }
}

FontLibrary::~FontLibrary() {
  // Must come before TTF_Quit: members are destroyed after this body, when FontCloser would find
  // the library gone and skip the close.
  fonts.Clear();
  if (ttfStarted && TTF_WasInit()) TTF_Quit();
}

std::filesystem::path FontLibrary::DefaultPath(Face face, bool bold) {
  switch (face) {
    case Face::Latin: return bold ? kDejaVuSansBold : kDejaVuSans;
    // Bold is ignored here, so both slots of this face hold the same path. OpenExact recognises
    // that equality and emboldens the regular font.
    case Face::Cjk: return kMicroHei;
    case Face::Devanagari: return kLohitDevanagari;
  }
  return kDejaVuSans;
}

void FontLibrary::SetFontPath(Face face, bool bold, std::filesystem::path path) {
  paths[Slot(face, bold)] = std::move(path);
  Reset();
}

std::filesystem::path FontLibrary::FontPath(Face face, bool bold) const { return paths[Slot(face, bold)]; }

void FontLibrary::Reset() {
  fonts.Clear();
  failed.fill(false);
}

const char* FontLibrary::FaceName(Face face) {
  switch (face) {
    case Face::Latin: return "Latin";
    case Face::Cjk: return "Korean/Chinese/Japanese";
    case Face::Devanagari: return "Devanagari";
  }
  return "Latin";
}

std::optional<FontLibrary::Script> FontLibrary::ScriptOf(char32_t c) {
  if (c < 0x80) {
    if (In(c, 'A', 'Z') || In(c, 'a', 'z')) return Script::Latin;
    return std::nullopt;
  }
  // Devanagari signs are let through so that they count as strong Devanagari below; other
  // combining marks stay neutral and keep to the script before them.
  if (Utf8::IsCombining(c) && !In(c, 0x0900, 0x097F)) return std::nullopt;
  if (In(c, 0x80, 0xBF) || c == 0xD7 || c == 0xF7 || In(c, 0x02B0, 0x02FF) || In(c, 0x2000, 0x206F) ||
      In(c, 0x20A0, 0x20CF) || c == Utf8::kReplacement)
    return std::nullopt;
  if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF)) return Script::Devanagari;
  if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF))
    return Script::Hangul;
  if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3000, 0x303F) || In(c, 0x3040, 0x30FF) || In(c, 0x3100, 0x312F) ||
      In(c, 0x31F0, 0x33FF) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) || In(c, 0xF900, 0xFAFF) ||
      In(c, 0xFE30, 0xFE4F) || In(c, 0xFF00, 0xFFEF) || In(c, 0x20000, 0x2FFFF))
    return Script::Han;
  // Everything not matched above, such as accented letters but also scripts without a face of
  // their own, is treated as Latin.
  return Script::Latin;
}

FontLibrary::Face FontLibrary::FaceOf(Script script) {
  switch (script) {
    case Script::Latin: return Face::Latin;
    case Script::Hangul:
    // Hangul and Han share one face but keep separate script tags, so they still form separate
    // pieces.
    case Script::Han: return Face::Cjk;
    case Script::Devanagari: return Face::Devanagari;
  }
  return Face::Latin;
}

const char* FontLibrary::ScriptTag(Script script) {
  switch (script) {
    case Script::Latin: return "Latn";
    case Script::Hangul: return "Hang";
    case Script::Han: return "Hani";
    case Script::Devanagari: return "Deva";
  }
  return "Latn";
}

namespace {

struct CodePoint {
  char32_t c;
  size_t begin;
  size_t end;
  // What ScriptOf said, empty for neutral characters; `script` below is the one finally assigned.
  // SplitForDrawing needs both to tell neutral characters apart after assignment.
  std::optional<FontLibrary::Script> strong;
  FontLibrary::Script script;
};

// Works in two passes: the first strong script is found, then carried forward. In "12 가" the
// digits and the blank become Hangul because of the syllable after them; a text with no strong
// character at all becomes Latin.
std::vector<CodePoint> Classify(std::string_view text) {
  std::vector<CodePoint> cps;
  for (size_t pos = 0; pos < text.size();) {
    const size_t begin = pos;
    const char32_t c = Utf8::Next(text, pos);
    cps.push_back({c, begin, pos, FontLibrary::ScriptOf(c), FontLibrary::Script::Latin});
  }
  // Neutral characters follow the script before them; leading ones the first strong one.
  std::optional<FontLibrary::Script> current;
  for (const CodePoint& cp : cps)
    if (cp.strong) {
      current = cp.strong;
      break;
    }
  for (CodePoint& cp : cps) {
    if (cp.strong) current = cp.strong;
    cp.script = current.value_or(FontLibrary::Script::Latin);
  }
  return cps;
}

std::vector<FontLibrary::Piece> Merge(const std::vector<CodePoint>& cps) {
  std::vector<FontLibrary::Piece> pieces;
  for (const CodePoint& cp : cps) {
    // Extends the last piece while script and bytes continue. "레벨 3" has characters at 0-3, 3-6,
    // 6-7 and 7-8, all Hangul, giving the single piece 0-8. Empty text gives no pieces.
    if (!pieces.empty() && pieces.back().script == cp.script && pieces.back().end == cp.begin) {
      pieces.back().end = cp.end;
    } else {
      pieces.push_back({cp.script, cp.begin, cp.end});
    }
  }
  return pieces;
}

}  // namespace

std::vector<FontLibrary::Piece> FontLibrary::SplitByScript(std::string_view text) { return Merge(Classify(text)); }

std::vector<FontLibrary::Piece> FontLibrary::SplitForDrawing(std::string_view text, bool bold) {
  std::vector<CodePoint> cps = Classify(text);
  for (CodePoint& cp : cps) {
    // Only neutral characters may move. Control characters need no glyph, and a combining mark
    // must stay in the piece of its base character to be shaped with it.
    if (cp.strong || cp.script == Script::Latin || cp.c < 0x20 || Utf8::IsCombining(cp.c)) continue;
    TTF_Font* f = Font(cp.script, bold, kProbeSize);
    // If the font lacks the euro sign, "가€나" splits into Hangul 0-3, Latin 3-6 and Hangul 6-9.
    // Without a font nothing moves.
    if (f && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp.c))) cp.script = Script::Latin;
  }
  return Merge(cps);
}

namespace {

TTF_Font* TryOpen(const std::filesystem::path& path, int pixelSize) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    // Sets the text that OpenExact logs through SDL_GetError, which could otherwise be left over
    // from an unrelated call.
    SDL_SetError("no such file");
    return nullptr;
  }
  // Index 0 also opens plain .ttf files; collections (.ttc) need the index form.
  return TTF_OpenFontIndex(path.string().c_str(), pixelSize, 0);
}

}  // namespace

// Tries the face's own file, then for bold the regular file with a synthetic bold style. Whatever
// opens is cached under the requested key, so the fallback is not worked out again while it stays
// cached.
TTF_Font* FontLibrary::OpenExact(Face face, bool bold, int pixelSize) {
  const Key key{static_cast<int>(face), bold, pixelSize};
  if (FontHandle* found = fonts.Find(key)) return found->get();
  // Returns without setting a failure flag, so opening can still succeed once SDL_ttf has been
  // started elsewhere.
  if (!ttfStarted && !TTF_WasInit()) return nullptr;
  const size_t slot = Slot(face, bold);
  const size_t regularSlot = Slot(face, false);
  TTF_Font* font = nullptr;
  bool makeBold = false;
  // The flag belongs to the slot, not the size: one failed open stops further tries at every size
  // until Reset, and keeps the log to one message per slot.
  if (!failed[slot]) {
    font = TryOpen(paths[slot], pixelSize);
    if (font) {
      makeBold = bold && paths[slot] == paths[regularSlot];
    } else {
      failed[slot] = true;
      if (bold && paths[slot] != paths[regularSlot]) {
        Log::ErrorF("fonts: cannot open the bold {} font \"{}\" ({}); the regular font is made bold instead",
                    FaceName(face), paths[slot].string(), SDL_GetError());
      } else if (face != Face::Latin) {
        Log::ErrorF("fonts: cannot open the {} font \"{}\" ({}); that text is drawn with DejaVu Sans instead",
                    FaceName(face), paths[slot].string(), SDL_GetError());
      } else {
        Log::ErrorF("fonts: cannot open the Latin font \"{}\" ({}); install fonts-dejavu-core",
                    paths[slot].string(), SDL_GetError());
      }
    }
  }
  // Also reached when the bold file failed on an earlier call. With equal paths a second try would
  // only repeat the same failure.
  if (!font && bold && !failed[regularSlot] && paths[slot] != paths[regularSlot]) {
    font = TryOpen(paths[regularSlot], pixelSize);
    if (font) {
      makeBold = true;
    } else {
      failed[regularSlot] = true;
      Log::ErrorF("fonts: cannot open the {} font \"{}\" ({})", FaceName(face), paths[regularSlot].string(),
                  SDL_GetError());
    }
  }
  if (!font) return nullptr;
  if (makeBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The cache owns the font; the caller borrows the pointer, which dies when the entry is evicted
  // or Reset runs.
  return fonts.Insert(key, FontHandle(font)).get();
}

FontLibrary::Face FontLibrary::Resolve(Face face, bool bold) {
  return OpenExact(face, bold, kProbeSize) ? face : Face::Latin;
}

TTF_Font* FontLibrary::Font(Script script, bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  TTF_Font* font = OpenExact(FaceOf(script), bold, pixelSize);
  if (!font && FaceOf(script) != Face::Latin) font = OpenExact(Face::Latin, bold, pixelSize);
  // Set on every call because a cached font may serve several scripts: a Hangul request followed
  // by a Han one of the same size and weight gets the same handle.
  if (font) TTF_SetFontScriptName(font, ScriptTag(script));
  return font;
}

FontLibrary::Metrics FontLibrary::GetMetrics(Script script, bool bold, int pixelSize) {
  TTF_Font* f = Font(script, bold, pixelSize);
  if (!f) return {};
  // SDL_ttf gives the descent as a negative number below the baseline; Metrics wants it positive.
  return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontHeight(f), TTF_FontLineSkip(f)};
}

int FontLibrary::MeasureWidth(Script script, bool bold, int pixelSize, std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* f = Font(script, bold, pixelSize);
  if (!f) return 0;
  int w = 0;
  int h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  if (TTF_SizeUTF8(f, copy.c_str(), &w, &h) != 0) return 0;
  return w;
}

SDL_Surface* FontLibrary::Render(Script script, bool bold, int pixelSize, std::string_view text, Color color) {
  if (text.empty()) return nullptr;
  TTF_Font* f = Font(script, bold, pixelSize);
  if (!f) return nullptr;
  const auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  // The colour's own alpha is not used: glyphs are drawn at full opacity, so any fading is up to
  // the caller. Channels are clamped, then rounded, so 0.5 becomes 128.
  const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), 255};
  const std::string copy(text);
  return TTF_RenderUTF8_Blended(f, copy.c_str(), c);
}
