#pragma once
// The markup texts of the game carry: colour spans and inline pictures.
//
//   "Get <color=#FFD700>300</color> coins"      colour span (#RRGGBB, #RRGGBBAA, #RGB or a name)
//   "300 <sprite name=\"coin\">"                  picture by art name; quotes optional, and the
//   "<sprite=\"coin\" name=\"coin\">"             backslash-quote form of price texts is read too
//
// Anything else in angle brackets (an unknown tag, a colour that does not parse, a stray
// closing tag, a tag that never closes) is shown as written, so a typo in a translation is
// visible instead of swallowing text. Parsing never fails.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class RichText {
 public:
  struct Run {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;            // the characters of a text run
    std::string sprite;          // the art name of a picture
    std::optional<Color> color;  // inside a colour span; otherwise the widget's own colour
    bool operator==(const Run&) const = default;
  };

  static std::vector<Run> Parse(std::string_view source);
  // The text without its markup, pictures left out (for logs and accessibility).
  static std::string PlainText(std::string_view source);
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or one of the colour names of the markup.
  static std::optional<Color> ParseColor(std::string_view value);

  // A longer tag is not a tag: bounds the look-ahead for a '>' in text full of '<'.
  static constexpr size_t kMaxTagLength = 256;
};
