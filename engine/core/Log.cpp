/*
 * Routes each line through one replaceable sink, by default standard error plus an optional file.
 * The sink and file handle are function-local statics, ready at first use even during static
 * initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <system_error>
#include <vector>

namespace {
std::FILE*& LogFile() {
  static std::FILE* file = nullptr;
  return file;
}

void DefaultSink(LogLevel level, std::string_view message) {
  // Indexed by the LogLevel value, so the order must match the enum.
  static const char* const kPrefix[] = {"info", "warning", "error"};
  const char* prefix = kPrefix[static_cast<int>(level)];
  const int size = static_cast<int>(message.size());
  if (level >= Log::ConsoleLevel()) std::fprintf(stderr, "[%s] %.*s\n", prefix, size, message.data());
  if (std::FILE* file = LogFile()) {
    // A string_view need not end in a zero byte, hence the explicit length.
    std::fprintf(file, "[%s] %.*s\n", prefix, size, message.data());
    // Flushed per line so a crash does not lose the last ones.
    std::fflush(file);
  }
}
Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (!enabled) return;
  CurrentSink()(level, message);
}

bool Log::OpenFile(const std::filesystem::path& file) {
  // Closed first, since some platforms refuse to rename an open file.
  CloseFile();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Exactly 262144 bytes is still appended to; one more rotates.
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kFileLimit) {
    std::filesystem::path older = file;
    older += ".1";
    std::filesystem::rename(file, older, ec);
  }
  LogFile() = std::fopen(file.string().c_str(), "a");
  if (!LogFile()) return false;
  std::fprintf(LogFile(), "---- run\n");
  return true;
}

void Log::CloseFile() {
  if (std::FILE* file = LogFile()) std::fclose(file);
  LogFile() = nullptr;
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  // An empty sink restores the default, because calling an empty std::function throws.
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return old;
}

LogCapture::LogCapture() {
  // The lambda holds this, so the capture must stay in place; nested captures must end in reverse
  // order.
  previous = Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const auto& l : lines)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& l : lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
