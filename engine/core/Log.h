#pragma once
// Diagnostic log of the game: three levels and one on/off switch.
// When logging is switched off nothing is written, errors included.
// Tests capture lines through a sink to check what the game reported.
//
// The default sink prints warnings and errors on standard error (info lines too when the
// console level is lowered, --verbose) and, once a log file is open, writes every line to
// it. The file is small and rotated: a file grown past kFileLimit bytes at start becomes
// "<name>.1" (replacing the older one), so the last runs stay readable.
#include <fmt/format.h>

#include <cstdint>

#include <filesystem>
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

  // The lowest level the default sink prints on standard error (Warning unless verbose).
  static void SetConsoleLevel(LogLevel level) { consoleLevel = level; }
  static LogLevel ConsoleLevel() { return consoleLevel; }

  static constexpr std::uintmax_t kFileLimit = 256 * 1024;
  // Appends the default sink's lines to `file` (rotated first when it is too big); false
  // when it cannot be opened, and the log then goes on without it.
  static bool OpenFile(const std::filesystem::path& file);
  static void CloseFile();

 private:
  static inline bool enabled = true;
  static inline LogLevel consoleLevel = LogLevel::Warning;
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
