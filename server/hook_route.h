#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "agents/agent_event.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/held_connection.h"
#include "server/http_request.h"
#include "server/http_token.h"
#include "server/server_callbacks.h"

namespace tovix::server {

// "POST /hook": decodes the agent's hook body into an AgentEvent, records the
// stage in the hook diagnostics, and either answers at once and passes the
// event on, or, for a permission request, hands the still-open connection to
// whoever answers it.
class HookRoute {
 public:
  struct Dependencies {
    platform::Executor& main;
    doctor::HookDiagnostics& diagnostics;
    const platform::Clock& clock;
    const HTTPToken& hookToken;
  };

  // What is known of a body that did not decode.
  struct DecodeDiagnostic {
    std::optional<std::string> source;
    std::optional<std::string> hookEventName;
    std::string detail;
  };

  // Past `maxHeldPermissions` connections held at once, a permission request
  // is handed back to the agent's own prompt.
  //
  // Hook events are answered here, before the main loop sees them, so nothing
  // else limits how many wait for it. Past `maxQueuedEvents` waiting, the
  // agent is still answered as usual, but the event is not passed on: it is
  // counted, and the first of each run of them is logged; a permission
  // request goes back to the agent's own prompt. The main loop stays behind
  // by a bounded amount of memory and time.
  HookRoute(Dependencies dependencies, int maxHeldPermissions = 64, int maxQueuedEvents = 4096);

  // Runs on an I/O thread; the callbacks are locked and called on the main
  // loop, after the stage is recorded.
  void handle(const HttpRequest& request, const std::shared_ptr<platform::HeldConnection>& connection,
              const std::weak_ptr<ServerCallbacks>& callbacks);

  // A Grok Build compatibility copy of a hook: an object with a string under
  // "hookEventName" and no "hook_event_name" key at all.
  static bool isDuplicateGrokCompatibilityHook(std::string_view body);
  static DecodeDiagnostic decodeDiagnostic(std::string_view body, std::string_view error);

  int heldPermissionCount() const { return held_->load(); }
  // Events not passed on because too many waited for the main loop.
  std::int64_t droppedEventCount() const { return backlog_->dropped.load(); }

 private:
  // What waits for the main loop; shared with the jobs, which may outlive the route.
  struct Backlog {
    std::atomic<int> queued{0};
    std::atomic<std::int64_t> dropped{0};
    // Set by the first event dropped, cleared once the main loop caught up.
    std::atomic<bool> overflowing{false};
  };

  // Posts `job` unless the bound of waiting jobs is reached; false when it was not posted.
  bool postToMain(platform::Job job);
  void record(doctor::HookDiagnostics::Entry entry);
  // Records `entry`, then hands the event to the callbacks, in one turn of
  // the main loop. A permission request comes with its held connection.
  // False when the event was not passed on.
  bool deliver(doctor::HookDiagnostics::Entry entry, agents::AgentEvent event,
               std::weak_ptr<ServerCallbacks> callbacks, std::shared_ptr<platform::HeldConnection> held);

  Dependencies deps_;
  int maxHeld_;
  int maxQueued_;
  std::shared_ptr<std::atomic<int>> held_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<Backlog> backlog_ = std::make_shared<Backlog>();
};

}  // namespace tovix::server
