#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "diagnostics/tovix_developer_timeline.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/task.h"

namespace tovix::apps {

// Records every call the runtime makes into an app in the developer timeline
// ("app.callback.started", then "app.callback.completed" or
// "app.callback.failed", source "app-runtime") and runs the call in a child
// timeline context under the started event, so what the app records hangs
// beneath it. Also records each change of an app's run state
// ("app.lifecycle.changed"). Writes through the timeline in force on the
// calling thread. Main thread only.
class AppRuntimeCallbacks {
 public:
  using Outcome = diagnostics::TovixTimelineOutcome;

  struct Descriptor {
    std::string appId;
    std::string kind;  // "lifecycle", "timer", "input", ...
    std::string name;  // within the kind: "start", the timer's name, ...
    diagnostics::TovixTimelineLevel level = diagnostics::TovixTimelineLevel::detail;
  };

  // `isPersonalityApp` tells whether an app id belongs to the personality
  // provider; after each of its calls but "lifecycle" ones a later turn of
  // `main` runs `refreshPerformance`. `clock` times the calls.
  AppRuntimeCallbacks(const platform::Clock& clock, platform::Executor& main,
                      std::function<bool(const std::string& appId)> isPersonalityApp,
                      std::function<void()> refreshPerformance);

  // Runs `body` and returns its result or rethrows its error unchanged.
  // `outcomeFor` maps the result to the recorded outcome (a yes/no body
  // usually: no is rejected).
  template <class Body, class OutcomeFor>
  auto perform(const Descriptor& descriptor, Body&& body, OutcomeFor&& outcomeFor) -> decltype(body());
  template <class Body>
  auto perform(const Descriptor& descriptor, Body&& body) -> decltype(body()) {
    return perform(descriptor, std::forward<Body>(body), [](const auto&...) { return Outcome::success; });
  }

  // For calls whose caller cannot take an app's error (the bus, the
  // connector fan-out, timers, stopping): the failure is recorded and dropped.
  template <class Body>
  void performAndDrop(const Descriptor& descriptor, Body&& body) {
    try {
      perform(descriptor, std::forward<Body>(body));
    } catch (...) {
    }
  }

  // The awaited form, for connector interactions: the completed event comes
  // when `body` has ended, with the whole wait in its duration.
  platform::Task<void> performAsync(Descriptor descriptor, platform::Task<void> body);

  void recordLifecycle(const std::string& appId, const std::string& state, const std::optional<std::string>& reason,
                       Outcome outcome);

 private:
  struct Call {
    Descriptor descriptor;
    double startUptime = 0;
    diagnostics::TovixTimelineContext child;
    std::optional<std::string> surfaceId;
    std::optional<std::string> surfaceInstanceId;
    std::optional<std::string> surfacePresentationId;
  };

  Call begin(const Descriptor& descriptor) const;
  void completed(const Call& call, Outcome outcome) const;
  // Reads the type of the exception being handled.
  void failed(const Call& call) const;
  diagnostics::TovixTimelineEvent event(const Call& call, diagnostics::TovixTimelineLevel level) const;
  void afterCall(const Descriptor& descriptor) const;

  const platform::Clock& clock_;
  platform::Executor& main_;
  std::function<bool(const std::string&)> isPersonalityApp_;
  std::function<void()> refreshPerformance_;
};

template <class Body, class OutcomeFor>
auto AppRuntimeCallbacks::perform(const Descriptor& descriptor, Body&& body, OutcomeFor&& outcomeFor)
    -> decltype(body()) {
  const auto call = begin(descriptor);
  struct After {
    const AppRuntimeCallbacks& callbacks;
    const Descriptor& descriptor;
    ~After() { callbacks.afterCall(descriptor); }
  } after{*this, descriptor};
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      diagnostics::TovixTimelineScope::withValue(call.child, body);
      completed(call, outcomeFor());
    } else {
      auto result = diagnostics::TovixTimelineScope::withValue(call.child, body);
      completed(call, outcomeFor(result));
      return result;
    }
  } catch (...) {
    failed(call);
    throw;
  }
}

}  // namespace tovix::apps
