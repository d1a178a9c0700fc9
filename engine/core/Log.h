#pragma once
// Diagnostic log of the game: three levels and one on/off switch.
// When logging is switched off nothing is written, errors included.
// Tests capture lines through a sink to check what the game reported.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... Args>
  static void InfoF(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void WarningF(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void ErrorF(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // The switch the root configuration drives.
  static void SetEnabled(bool on) { enabled = on; }
  static bool IsEnabled() { return enabled; }

  // Replaces where lines go (default: standard error). Returns the previous sink.
  static Sink SetSink(Sink sink);

 private:
  static inline bool enabled = true;
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Line>& Lines() const { return lines; }
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<Line> lines;
  Log::Sink previous;
};
