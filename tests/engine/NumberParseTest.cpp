#include "engine/core/NumberParse.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The browser build reads floating-point numbers with the strtod stand-in; it must take and
// refuse exactly what std::from_chars does, and stop at the same place.
template <class T>
void ExpectSameAsFromChars(const std::string& text) {
  T expected = T(7), got = T(7);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto want = std::from_chars(first, last, expected);
  const auto have = NumberParse::StrtodFromChars(first, last, got);
  EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
  EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"';
  if (want.ec == std::errc() && !std::isnan(expected)) {
    EXPECT_EQ(got, expected) << '"' << text << '"';
  }
}

TEST(NumberParseTest, TheBrowserStandInReadsNumbersAsFromCharsDoes) {
  const char* cases[] = {
      "0", "1.5", "-2.25", "60", "0.016666", "1e3", "1E-3", "-0", ".5", "5.", "123abc", "1.5 ", "1,5",
      "", " 1", "+1", "-", "abc", "inf", "-inf", "nan", "infinity", "0x10", "-0x1p3", "1e", "1e+", "1e400",
      "-1e400", "3.4028236e38", "1e39", "1e-400", "1e-310", "1e-40"};
  for (const char* c : cases) {
    ExpectSameAsFromChars<double>(c);
    ExpectSameAsFromChars<float>(c);
  }
}

}  // namespace
