#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace tovix::platform {

namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

LogCapture::Sink& currentSink() {
  static LogCapture::Sink sink;
  return sink;
}

void emit(LogStream stream, std::string line) {
  std::lock_guard lock(logMutex());
  if (auto& sink = currentSink()) {
    sink(stream, line);
    return;
  }
  line.push_back('\n');
  FILE* out = stream == LogStream::console ? stdout : stderr;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
}

}  // namespace

void consoleLine(std::string_view text) {
  emit(LogStream::console, "[tovix-desktop] " + std::string(text));
}

void logLine(std::string_view component, std::string_view text) {
  emit(LogStream::component, "[" + std::string(component) + "] " + std::string(text));
}

void outputLine(std::string_view line) { emit(LogStream::console, std::string(line)); }

LogCapture::LogCapture(Sink sink) {
  std::lock_guard lock(logMutex());
  previous_ = std::move(currentSink());
  currentSink() = std::move(sink);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(logMutex());
  currentSink() = std::move(previous_);
}

}  // namespace tovix::platform
