#pragma once

#include "agents/installers/hook_check.h"
#include "doctor/doctor_server.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "doctor/integration.h"
#include "platform/executor.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/task.h"

namespace tovix::doctor {

// Proves one hook agent's road end to end without the agent: runs the
// installed hook program with the agent's arguments and a synthetic event,
// then looks for the event's traces in the hook diagnostics ring.
class HookDeliveryTest {
 public:
  struct Dependencies {
    platform::Executor& main;
    // Where the hook program is waited for.
    platform::WorkQueue& background;
    const platform::ProcessRunner& processes;
    // The hook program is ~/.tovix-desktop/hooks/hook-sender; it runs with
    // this home, as the agents run it.
    const platform::Paths& paths;
    DoctorServer& server;
    const HookDiagnostics& ring;
    // A hook program that hangs is stopped after this long.
    double programTimeLimit = 10.0;
  };

  // How long the server and router get to record the event.
  static constexpr double kSettleSeconds = 1.0;

  explicit HookDeliveryTest(Dependencies dependencies) : deps_(dependencies) {}

  // Row "hook_delivery_<agent id>". Runs on the main loop.
  platform::Task<agents::HookCheck> run(HookAgent agent) const;

 private:
  Dependencies deps_;
};

}  // namespace tovix::doctor
