#pragma once
// Lines of a (rich) text laid out in pixels: pieces of one font and colour placed on
// baselines, wrapped to a width, aligned left, centre or right. Built once per change of
// text or size and drawn from the result every frame.
//
//   TextLayout::Settings s;
//   s.pixelSize = 36; s.maxWidth = 400; s.alignment = TextAnchor::MiddleCenter;
//   TextLayout layout = TextLayout::Build("300 <sprite name=\"coin\">", s);
//   Vector2 topLeft = layout.OriginIn({400, 80}, s.alignment);   // then draw the segments
//
// Lines break at blanks and between the characters of Chinese and Japanese; a word wider
// than the whole width is cut between letters (never in front of a combining mark).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAnchor.h"

class TextLayout {
 public:
  struct Settings {
    int pixelSize = 32;  // pixels per em
    bool bold = false;
    Color color = Color::white();  // of text outside colour spans
    TextAnchor alignment = TextAnchor::UpperLeft;
    float maxWidth = 0.f;  // wrap width in pixels; 0: lines end only at line breaks
    float lineSpacing = 1.f;  // factor on the font's line distance
    bool richText = true;  // false: tags are plain characters
  };
  struct Segment {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;
    std::string sprite;
    FontLibrary::Script script = FontLibrary::Script::Latin;
    bool bold = false;
    int pixelSize = 0;
    Color color;
    Rect rect;  // pixels from the block's top-left corner, y down
  };
  struct Line {
    float top = 0.f;
    float height = 0.f;
    float width = 0.f;
    float baseline = 0.f;
    size_t first = 0;  // index of its first segment
    size_t count = 0;
  };

  static TextLayout Build(std::string_view text, const Settings& settings);
  static TextLayout Build(const std::vector<RichText::Run>& runs, const Settings& settings);
  // The largest size in [minSize, maxSize] whose layout fits `box` without cutting words.
  static int FitPixelSize(const std::vector<RichText::Run>& runs, Settings settings, Vector2 box, int minSize,
                          int maxSize);

  const std::vector<Segment>& Segments() const { return segments; }
  const std::vector<Line>& Lines() const { return lines; }
  // Width: the wrap width when wrapping, else the widest line.
  Vector2 Size() const { return size; }
  bool BrokeWords() const { return brokeWords; }
  // Top-left of the block placed in a box of `boxSize` (pixels) at `alignment`.
  Vector2 OriginIn(Vector2 boxSize, TextAnchor alignment) const {
    return {(boxSize.x - size.x) * HorizontalShare(alignment), (boxSize.y - size.y) * VerticalShare(alignment)};
  }

 private:
  std::vector<Segment> segments;
  std::vector<Line> lines;
  Vector2 size;
  bool brokeWords = false;
};
