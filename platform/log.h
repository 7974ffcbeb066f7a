#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tovix::platform {

enum class LogStream { console, component };

// "[tovix-desktop] <text>" on standard output, one flushed line.
void consoleLine(std::string_view text);
// "[<component>] <text>" on standard error, the system log of this program.
void logLine(std::string_view component, std::string_view text);
// `line` as it is on standard output, one flushed line; for callers whose
// lines carry a tag of their own.
void outputLine(std::string_view line);

// Receives every line instead of the standard streams while installed; for
// tests that check what is printed. Restores the previous sink when destroyed.
class LogCapture {
 public:
  using Sink = std::function<void(LogStream, const std::string& line)>;
  explicit LogCapture(Sink sink);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

 private:
  Sink previous_;
};

}  // namespace tovix::platform
