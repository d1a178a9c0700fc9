/*
 * Turns runs of text and pictures into positioned segments on lines. Builder first cuts the runs
 * into atoms: words, blanks, pictures and line breaks. Build then measures the text atoms, deals
 * them all out into rows, joins neighbours of one font and colour into segments, and places these
 * on a shared baseline before shifting each line for alignment. FitPixelSize repeats the whole
 * build at different sizes to find one that fits a box.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/text/Utf8.h"

namespace {

using Script = FontLibrary::Script;

// The unit of wrapping: a line may break between any two atoms, and a text atom is cut only when
// it is wider than the whole line. Widths of text stay 0 until Build measures them.
struct Atom {
  TextLayout::Segment::Kind kind = TextLayout::Segment::Kind::Text;
  std::string text;  // or the sprite name
  Script script = Script::Latin;
  Color color;
  float width = 0.f;
  bool space = false;
  bool newline = false;
};

// Characters that must not start a line in Chinese and Japanese.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0x300D: case 0x300F: case 0x3011: case 0xFF09: case 0x30FC: case 0x3063: case 0x30C3: case 0x3083:
    case 0x30E3: case 0x3085: case 0x30E5: case 0x3087: case 0x30E7:
      return true;
    default:
      return false;
  }
}

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

class Builder {
 public:
  Builder(const TextLayout::Settings& s) : settings(s), library(FontLibrary::Instance()) {}

  void AddRun(const RichText::Run& run) {
    const Color color = run.color.value_or(settings.color);
    if (run.kind == RichText::Run::Kind::Sprite) {
      FlushWord();
      Atom a;
      a.kind = TextLayout::Segment::Kind::Sprite;
      a.text = run.sprite;
      a.color = color;
      // Pictures are square, with the height of Latin text: ascent 30 and descent 8 give 38. Build
      // measures only text, so the width is set here.
      a.width = SpriteSide();
      atoms.push_back(std::move(a));
      return;
    }
    for (const FontLibrary::Piece& piece : library.SplitForDrawing(run.text, settings.bold)) {
      const std::string_view text = std::string_view(run.text).substr(piece.begin, piece.end - piece.begin);
      AddPiece(text, piece.script, color);
    }
  }

  // The last word may still be pending after the last run, so atoms is complete only after this
  // call.
  void Finish() { FlushWord(); }

  std::vector<Atom> atoms;

  float SpriteSide() {
    const FontLibrary::Metrics m = Metrics(Script::Latin);
    return static_cast<float>(m.ascent + m.descent);
  }
  FontLibrary::Metrics Metrics(Script script) {
    auto it = metrics.find(script);
    if (it != metrics.end()) return it->second;
    return metrics[script] = library.GetMetrics(script, settings.bold, settings.pixelSize);
  }
  float Measure(Script script, std::string_view text) {
    return static_cast<float>(library.MeasureWidth(script, settings.bold, settings.pixelSize, text));
  }

 private:
  void AddPiece(std::string_view text, Script script, Color color) {
    for (size_t pos = 0; pos < text.size();) {
      const size_t begin = pos;
      const char32_t c = Utf8::Next(text, pos);
      const std::string_view bytes = text.substr(begin, pos - begin);
      // Dropping the carriage return makes a CR LF pair count as one line break.
      if (c == '\r') continue;
      if (c == '\n') {
        FlushWord();
        Atom a;
        a.newline = true;
        a.script = script;
        atoms.push_back(std::move(a));
        continue;
      }
      if (IsBlank(c)) {
        FlushWord();
        // Blanks in a row with the same font and colour share one atom, and a tab counts as one
        // space.
        if (!atoms.empty() && atoms.back().space && atoms.back().script == script && atoms.back().color == color) {
          atoms.back().text.append(c == '\t' ? std::string_view(" ") : bytes);
        } else {
          Atom a;
          a.text = c == '\t' ? std::string(" ") : std::string(bytes);
          a.script = script;
          a.color = color;
          a.space = true;
          atoms.push_back(std::move(a));
        }
        continue;
      }
      const bool ideograph = script == Script::Han && FontLibrary::ScriptOf(c) == Script::Han;
      // Flushing before an ideograph lets a line break there. A character that may not start a
      // line stays attached to the word before it, as long as script and colour match, so the two
      // wrap together.
      if (ideograph && !NoBreakBefore(c)) FlushWord();
      if (word.empty()) {
        wordScript = script;
        wordColor = color;
      } else if (wordScript != script || !(wordColor == color)) {
        FlushWord();
        wordScript = script;
        wordColor = color;
      }
      word.append(bytes);
    }
  }

  void FlushWord() {
    if (word.empty()) return;
    Atom a;
    a.text = std::move(word);
    a.script = wordScript;
    a.color = wordColor;
    atoms.push_back(std::move(a));
    word.clear();
  }

  const TextLayout::Settings& settings;
  FontLibrary& library;
  std::string word;
  Script wordScript = Script::Latin;
  Color wordColor;
  std::map<Script, FontLibrary::Metrics> metrics;
};

// Byte offsets where a word may be cut: between code points, but never in front of a
// combining mark or right after a virama (Devanagari conjuncts stay whole).
std::vector<size_t> CutPoints(std::string_view text) {
  std::vector<size_t> cuts;
  char32_t previous = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t begin = pos;
    const char32_t c = Utf8::Next(text, pos);
    // For e, U+0301, x (four bytes) the cuts are 3 and 4; offset 1 would tear the accent from its
    // letter.
    if (begin > 0 && !Utf8::IsCombining(c) && previous != 0x094D) cuts.push_back(begin);
    previous = c;
  }
  cuts.push_back(text.size());
  return cuts;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const Settings& settings) {
  if (!settings.richText) {
    RichText::Run run;
    run.text = std::string(text);
    return Build(std::vector<RichText::Run>{run}, settings);
  }
  return Build(RichText::Parse(text), settings);
}

TextLayout TextLayout::Build(const std::vector<RichText::Run>& runs, const Settings& settings) {
  TextLayout layout;
  Builder builder(settings);
  for (const RichText::Run& run : runs) builder.AddRun(run);
  builder.Finish();
  std::vector<Atom>& atoms = builder.atoms;
  for (Atom& a : atoms)
    if (a.kind == Segment::Kind::Text && !a.newline) a.width = builder.Measure(a.script, a.text);

  const bool wrap = settings.maxWidth > 0.f;
  const float limit = settings.maxWidth + 0.5f;  // measured widths are whole pixels
  std::vector<std::vector<Atom>> rows(1);
  float x = 0.f;
  bool afterWrap = false;
  const auto hasContent = [](const std::vector<Atom>& row) {
    return std::any_of(row.begin(), row.end(), [](const Atom& a) { return !a.space; });
  };
  // Blanks at the end of a row are dropped so that they do not count in its width when it is
  // centred or set right.
  const auto closeRow = [&](bool wrapped) {
    while (!rows.back().empty() && rows.back().back().space) rows.back().pop_back();
    rows.emplace_back();
    x = 0.f;
    afterWrap = wrapped;
  };
  for (Atom& a : atoms) {
    if (a.newline) {
      closeRow(false);
      continue;
    }
    if (a.space) {
      if (rows.back().empty() && afterWrap) continue;
      x += a.width;
      rows.back().push_back(std::move(a));
      continue;
    }
    // A row holding only blanks is not closed, or an over-wide word after an indent would leave an
    // empty line above it.
    if (wrap && hasContent(rows.back()) && x + a.width > limit) closeRow(true);
    if (wrap && a.width > limit && a.kind == Segment::Kind::Text) {
      // Cut the word into the longest heads that fit, at least one letter each.
      layout.brokeWords = true;
      std::string_view rest = a.text;
      while (!rest.empty()) {
        const std::vector<size_t> cuts = CutPoints(rest);
        // The first cut is taken even if it does not fit, so each pass uses up some text and the
        // loop ends. With letters 30 wide, a limit of 100.5 and an empty row, a word of eight
        // letters is cut into 3, 3 and 2.
        size_t take = cuts.front();
        for (size_t cut : cuts) {
          if (x + builder.Measure(a.script, rest.substr(0, cut)) > limit) break;
          take = cut;
        }
        // Copied, not moved: rest still points into the text of a.
        Atom head = a;
        head.text = std::string(rest.substr(0, take));
        head.width = builder.Measure(a.script, head.text);
        rest.remove_prefix(take);
        x += head.width;
        rows.back().push_back(std::move(head));
        if (!rest.empty()) closeRow(true);
      }
      afterWrap = false;
      continue;
    }
    x += a.width;
    rows.back().push_back(std::move(a));
    afterWrap = false;
  }
  while (!rows.back().empty() && rows.back().back().space) rows.back().pop_back();

  const bool empty = rows.size() == 1 && rows[0].empty();
  // Empty text, or blanks alone, gives no lines; a single line break gives two empty ones.
  if (empty) return layout;

  const FontLibrary::Metrics base = builder.Metrics(Script::Latin);
  float top = 0.f;
  float widest = 0.f;
  for (const std::vector<Atom>& row : rows) {
    Line line;
    line.top = top;
    line.first = layout.segments.size();
    // Neighbouring atoms of the same font and colour become one drawn segment.
    for (const Atom& a : row) {
      Segment* last = layout.segments.size() > line.first ? &layout.segments.back() : nullptr;
      if (a.kind == Segment::Kind::Text && last && last->kind == Segment::Kind::Text && last->script == a.script &&
          last->color == a.color) {
        last->text += a.text;
        continue;
      }
      Segment s;
      s.kind = a.kind;
      if (a.kind == Segment::Kind::Sprite) s.sprite = a.text;
      else s.text = a.text;
      s.script = a.script;
      s.bold = settings.bold;
      s.pixelSize = settings.pixelSize;
      s.color = a.color;
      layout.segments.push_back(std::move(s));
    }
    line.count = layout.segments.size() - line.first;
    // An empty line takes the Latin metrics so it still has height; a filled one starts from 0 and
    // takes the largest values of its own segments.
    int ascent = line.count ? 0 : base.ascent;
    int descent = line.count ? 0 : base.descent;
    int skip = line.count ? 0 : base.lineSkip;
    float lineX = 0.f;
    for (size_t i = line.first; i < line.first + line.count; ++i) {
      Segment& s = layout.segments[i];
      const FontLibrary::Metrics m = s.kind == Segment::Kind::Sprite ? base : builder.Metrics(s.script);
      ascent = std::max(ascent, m.ascent);
      descent = std::max(descent, m.descent);
      skip = std::max(skip, m.lineSkip);
      const float w = s.kind == Segment::Kind::Sprite ? builder.SpriteSide() : builder.Measure(s.script, s.text);
      s.rect = {lineX, 0.f, w, static_cast<float>(s.kind == Segment::Kind::Sprite ? m.ascent + m.descent : m.height)};
      lineX += w;
    }
    line.width = lineX;
    line.height = static_cast<float>(std::max(skip, ascent + descent)) * settings.lineSpacing;
    line.baseline = top + static_cast<float>(ascent);
    // A second pass, because the baseline is known only after the whole line: ascents 30 and 38
    // put it 38 below the line's top, and the smaller segment starts 8 below that top.
    for (size_t i = line.first; i < line.first + line.count; ++i) {
      Segment& s = layout.segments[i];
      const FontLibrary::Metrics m = s.kind == Segment::Kind::Sprite ? base : builder.Metrics(s.script);
      s.rect.y = line.baseline - static_cast<float>(m.ascent);
    }
    widest = std::max(widest, line.width);
    top += line.height;
    layout.lines.push_back(line);
  }
  layout.size = {wrap ? settings.maxWidth : widest, top};
  const float share = HorizontalShare(settings.alignment);
  for (const Line& line : layout.lines) {
    // In a block 400 wide, a centred line of 300 moves right by 50; rounding keeps the shift at
    // whole pixels.
    const float dx = std::round((layout.size.x - line.width) * share);
    for (size_t i = line.first; i < line.first + line.count; ++i) layout.segments[i].rect.x += dx;
  }
  return layout;
}

// The box only judges the finished layout; wrapping follows settings.maxWidth, which the caller
// sets. If even the smallest size does not fit, it is returned all the same.
int TextLayout::FitPixelSize(const std::vector<RichText::Run>& runs, Settings settings, Vector2 box, int minSize,
                             int maxSize) {
  minSize = std::max(minSize, FontLibrary::kMinPixelSize);
  maxSize = std::clamp(maxSize, minSize, FontLibrary::kMaxPixelSize);
  const auto fits = [&](int size) {
    settings.pixelSize = size;
    const TextLayout l = Build(runs, settings);
    if (l.BrokeWords() || l.Size().y > box.y + 0.5f) return false;
    for (const Line& line : l.Lines())
      if (line.width > box.x + 0.5f) return false;
    return true;
  };
  int lo = minSize;
  int hi = maxSize;
  if (fits(hi)) return hi;
  while (lo < hi) {
    // Rounded up so that lo = mid always moves on: with 10 and 11, mid is 11, where rounding down
    // would repeat 10 forever. The search assumes that every size below a fitting one fits as
    // well.
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}
