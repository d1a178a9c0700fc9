/*
 * Reads and writes UTF-8 one code point at a time. Decoding never fails: a malformed or cut-off
 * sequence gives kReplacement and moves on by a single byte, so loops over the text always make
 * progress and pick up again at the next lead byte. Stepping backwards and counting are built on
 * the same decoder and so agree with it on where characters begin.
 */
#include "engine/text/Utf8.h"

char32_t Utf8::Next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads before any check, so pos must be less than the size of text.
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + static_cast<size_t>(extra) >= text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char b = byte(pos + static_cast<size_t>(i));
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    // E2 82 AC starts from 2, becomes 0x82 and ends as 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += static_cast<size_t>(extra) + 1;
  return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
  // Values that Next would reject are replaced before encoding.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

size_t Utf8::PreviousBoundary(std::string_view text, size_t pos) {
  if (pos == 0) return 0;
  if (pos > text.size()) pos = text.size();
  // Step back over continuation bytes, at most three, then check that the sequence found
  // really ends at `pos`; otherwise the byte before is a stray one of its own.
  size_t start = pos - 1;
  int steps = 0;
  while (start > 0 && steps < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
    ++steps;
  }
  size_t probe = start;
  Next(text, probe);
  // C3 A9 with pos 2 gives 0; for 61 80 the probe stops at 1, so the result is 1 and the stray
  // byte stands alone.
  return probe == pos ? start : pos - 1;
}

size_t Utf8::CountCodePoints(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
  return n;
}

// True means the character stays with the one before it, which also holds for the joiners and
// variation selectors at the end of the list.
bool Utf8::IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||  // Latin combining diacritics (Vietnamese tone marks)
         (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0x0900 && c <= 0x0903) ||  // Devanagari signs written over or after a letter
         (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) ||
         c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}
