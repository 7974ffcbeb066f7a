#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hook-sender/run_outcome.h"

namespace tovix::hook_sender {

// The program's own log, `hook-sender.log` in the runtime folder, one line per
// run, for the connection doctor's report. It holds neither the hook's body
// nor the token.
class RunLog {
 public:
  // Above this size the log moves to `hook-sender.log.1`, replacing the one
  // before, so both together stay below twice this.
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  explicit RunLog(std::string runtimeFolder);

  // "<UTC time> source=<id> hook=<name> status=<HTTP status> exit=<code> ms=<elapsed>",
  // then " error=<reason>" on failure; "-" stands for what is not known.
  static std::string line(std::chrono::system_clock::time_point time, const std::optional<std::string>& source,
                          const std::optional<std::string>& hookName, const RunOutcome& outcome,
                          std::chrono::milliseconds elapsed);

  // Appends `line`, creating the folder (0700) and the log (0600) when
  // missing. Failures are ignored: the log never changes how a run ends.
  void append(std::string_view line) const;

  std::string path() const { return folder_ + "/hook-sender.log"; }

 private:
  std::string folder_;
};

}  // namespace tovix::hook_sender
