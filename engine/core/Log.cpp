#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace {
void DefaultSink(LogLevel level, std::string_view message) {
  static const char* const kPrefix[] = {"info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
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

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return old;
}

LogCapture::LogCapture() {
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
