#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "apps/model/app_runtime_guard_event.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The newest refusals of the runtime context guard, for diagnostics; never
// persisted. One is shared by the whole runtime. Main thread only.
class AppRuntimeGuardDiagnostics {
 public:
  static constexpr std::size_t kCapacity = 200;

  explicit AppRuntimeGuardDiagnostics(const platform::Clock& clock) : clock_(clock) {}

  // Appends a refusal dated now, dropping the oldest beyond the capacity, and
  // writes "app.request.rejected" to the developer timeline without the detail.
  void record(const std::string& appId, const std::string& capability, const std::string& method,
              const std::string& outcome, const std::optional<std::string>& detail,
              const std::optional<std::string>& surfaceId);

  // Oldest first.
  const std::deque<AppRuntimeGuardEvent>& events() const { return events_; }

 private:
  const platform::Clock& clock_;
  std::deque<AppRuntimeGuardEvent> events_;
  platform::SequenceChecker sequence_{"AppRuntimeGuardDiagnostics"};
};

}  // namespace tovix::apps
