/*
 * Splits marked-up text into runs of plain text and inline pictures. A left-to-right walk tries a
 * scan at each '<'; a tag that both scans and makes sense first closes off the text before it,
 * then changes a stack of colours or adds a picture. A rejected tag moves the walk on by one
 * character, so its characters end up in the surrounding text. The scanner only judges syntax,
 * while the parser decides which names and attributes mean something.
 */
#include "engine/text/RichText.h"

#include <cctype>
#include <utility>

namespace {

struct Tag {
  bool closing = false;
  std::string name;  // lower case
  std::string value;  // after "name="
  bool hasValue = false;
  std::vector<std::pair<std::string, std::string>> attributes;  // keys lower case
  size_t end = 0;  // one past '>'
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower needs a value in the range of unsigned char, so bytes above 0x7F are cast first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

class TagScanner {
 public:
  // The character at start must be the '<'. The limit counts from there, so a tag of 256
  // characters including its '>' still scans and one of 257 does not.
  TagScanner(std::string_view s, size_t start) : src(s), pos(start), limit(std::min(s.size(), start + RichText::kMaxTagLength)) {}

  std::optional<Tag> Scan() {
    Tag tag;
    ++pos;  // '<'
    if (At('/')) {
      tag.closing = true;
      ++pos;
    }
    tag.name = Lower(Name());
    if (tag.name.empty()) return std::nullopt;
    // Blanks after the name are skipped before it is known whether '=' or an attribute follows, so
    // the fact is remembered: with sprite name=coin the loop below finds no blank left and relies
    // on it.
    bool pendingSpace = SkipSpaces();
    if (At('=')) {
      ++pos;
      SkipSpaces();
      auto v = Value();
      if (!v) return std::nullopt;
      tag.value = std::move(*v);
      tag.hasValue = true;
      pendingSpace = false;
    }
    for (;;) {
      const bool spaced = SkipSpaces() || pendingSpace;
      pendingSpace = false;
      if (pos >= limit) return std::nullopt;
      if (At('>')) {
        tag.end = pos + 1;
        return tag;
      }
      // Attributes need a blank before them, so one that touches the previous value rejects the
      // tag.
      if (!spaced) return std::nullopt;
      std::string key = Lower(Name());
      if (key.empty()) return std::nullopt;
      SkipSpaces();
      if (!At('=')) return std::nullopt;
      ++pos;
      SkipSpaces();
      auto v = Value();
      if (!v) return std::nullopt;
      tag.attributes.emplace_back(std::move(key), std::move(*v));
    }
  }

 private:
  bool At(char c) const { return pos < limit && src[pos] == c; }
  bool SkipSpaces() {
    const size_t before = pos;
    while (pos < limit && IsSpace(src[pos])) ++pos;
    return pos != before;
  }
  std::string_view Name() {
    const size_t start = pos;
    while (pos < limit && IsNameChar(src[pos])) ++pos;
    return src.substr(start, pos - start);
  }
  // A quote, optionally written as backslash-quote, opens a value that runs to the same
  // quote; without quotes the value runs to a blank or the '>'.
  std::optional<std::string> Value() {
    bool escaped = false;
    if (At('\\') && pos + 1 < limit && (src[pos + 1] == '"' || src[pos + 1] == '\'')) {
      escaped = true;
      ++pos;
    }
    if (At('"') || At('\'')) {
      const char quote = src[pos++];
      std::string out;
      while (pos < limit) {
        // A bare quote closes the value even when a backslash-quote opened it.
        if (src[pos] == quote) {
          ++pos;
          return out;
        }
        if (escaped && src[pos] == '\\' && pos + 1 < limit && src[pos + 1] == quote) {
          pos += 2;
          return out;
        }
        out.push_back(src[pos++]);
      }
      return std::nullopt;
    }
    if (escaped) return std::nullopt;
    // The stop at '<' leaves it for the caller, which finds neither a blank nor '>' there and
    // rejects the tag.
    const size_t start = pos;
    while (pos < limit && !IsSpace(src[pos]) && src[pos] != '>' && src[pos] != '<') ++pos;
    if (pos == start) return std::nullopt;
    return std::string(src.substr(start, pos - start));
  }

  std::string_view src;
  size_t pos;
  size_t limit;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class RunBuilder {
 public:
  // Text in the same colour as the text run before it is appended, so an empty colour span in the
  // middle of a word does not split it into two runs.
  void AddText(std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().kind == RichText::Run::Kind::Text && runs.back().color == color) {
      runs.back().text.append(text);
      return;
    }
    RichText::Run r;
    r.text = std::string(text);
    r.color = color;
    runs.push_back(std::move(r));
  }
  void AddSprite(std::string name, const std::optional<Color>& color) {
    RichText::Run r;
    r.kind = RichText::Run::Kind::Sprite;
    r.sprite = std::move(name);
    r.color = color;
    runs.push_back(std::move(r));
  }
  std::vector<RichText::Run> runs;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    for (char c : hex)
      if (HexDigit(c) < 0) return std::nullopt;
    const auto pair = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
    // A single digit is doubled: 8 becomes 8 * 17 = 136, the same as the pair 88.
    const auto single = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
    switch (hex.size()) {
      case 3: return Color::FromRgba8(single(0), single(1), single(2));
      case 4: return Color::FromRgba8(single(0), single(1), single(2), single(3));
      case 6: return Color::FromRgba8(pair(0), pair(2), pair(4));
      case 8: return Color::FromRgba8(pair(0), pair(2), pair(4), pair(6));
      default: return std::nullopt;
    }
  }
  static const std::pair<std::string_view, Color> names[] = {
      {"black", Color::FromRgba8(0, 0, 0)},        {"blue", Color::FromRgba8(0, 0, 255)},
      {"green", Color::FromRgba8(0, 128, 0)},      {"orange", Color::FromRgba8(255, 128, 0)},
      {"purple", Color::FromRgba8(160, 32, 240)},  {"red", Color::FromRgba8(255, 0, 0)},
      {"white", Color::FromRgba8(255, 255, 255)},  {"yellow", Color::FromRgba8(255, 255, 0)},
  };
  const std::string lower = Lower(value);
  for (const auto& [n, c] : names)
    if (n == lower) return c;
  return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(std::string_view source) {
  RunBuilder out;
  // Open colour spans, innermost last; a closing tag brings back the colour around it, and a span
  // still open at the end runs to the end of the text.
  std::vector<Color> colors;
  const auto current = [&]() -> std::optional<Color> {
    return colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
  };
  size_t textStart = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    if (source[pos] != '<') {
      ++pos;
      continue;
    }
    std::optional<Tag> tag = TagScanner(source, pos).Scan();
    bool understood = false;
    if (tag) {
      if (!tag->closing && tag->name == "color" && tag->hasValue && tag->attributes.empty()) {
        if (auto c = ParseColor(tag->value)) {
          // The pending text is added before the push, because it still belongs to the outer
          // colour.
          out.AddText(source.substr(textStart, pos - textStart), current());
          colors.push_back(*c);
          understood = true;
        }
      } else if (tag->closing && tag->name == "color" && !tag->hasValue && tag->attributes.empty() && !colors.empty()) {
        out.AddText(source.substr(textStart, pos - textStart), current());
        colors.pop_back();
        understood = true;
      } else if (!tag->closing && tag->name == "sprite") {
        std::string name = tag->value;
        bool bad = false;
        for (const auto& [key, v] : tag->attributes) {
          // A name attribute replaces the value after the tag name, so sprite=a name=b draws b.
          // tint and index are accepted without effect; other keys leave the whole tag as text.
          if (key == "name") name = v;
          else if (key != "tint" && key != "index") bad = true;
        }
        if (!name.empty() && !bad) {
          out.AddText(source.substr(textStart, pos - textStart), current());
          out.AddSprite(std::move(name), current());
          understood = true;
        }
      }
    }
    if (understood) {
      pos = tag->end;
      textStart = pos;
    } else {
      ++pos;  // the '<' stays in the text and scanning goes on after it
    }
  }
  out.AddText(source.substr(textStart), current());
  // runs is a member, not a local, so without the move it would be copied.
  return std::move(out.runs);
}

std::string RichText::PlainText(std::string_view source) {
  std::string out;
  for (const Run& r : Parse(source))
    if (r.kind == Run::Kind::Text) out += r.text;
  return out;
}
