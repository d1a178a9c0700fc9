#pragma once
// std::from_chars for the game's number fields, with one stand-in: the browser build's
// standard library has no floating-point from_chars, so there a float or double is read
// with strtof/strtod under from_chars' rules (no leading blank or '+', no hex prefix, out of range
// is an error; `ptr` marks where the number ended). Whole numbers always go to std::from_chars.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

class NumberParse {
 public:
  template <class T>
  static std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
    if constexpr (std::is_floating_point_v<T>) {
      return StrtodFromChars(first, last, value);
    } else {
      return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
  }

  // The stand-in itself (built everywhere, so the desktop tests hold it to from_chars).
  template <class T>
  static std::from_chars_result StrtodFromChars(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
      return {first, std::errc::invalid_argument};
    // strtod reads hex ("0x1p3"); from_chars in its general form stops at the 'x'.
    const char* digits = *first == '-' ? first + 1 : first;
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      value = *first == '-' ? T(-0.0) : T(0);
      return {digits + 1, std::errc()};
    }
    const std::string text(first, last);  // strto* want the end marked
    char* end = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>)
      v = std::strtof(text.c_str(), &end);
    else if constexpr (std::is_same_v<T, double>)
      v = std::strtod(text.c_str(), &end);
    else
      v = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strto* also say ERANGE for a tiny number they could still give (subnormal); from_chars
    // takes that, and refuses only what became 0 or infinite.
    if (errno == ERANGE && (v == T(0) || v - v != T(0))) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
  }
};
