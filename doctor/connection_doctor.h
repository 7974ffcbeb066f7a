#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/installers/hook_check.h"
#include "doctor/doctor_installers.h"
#include "doctor/doctor_server.h"
#include "doctor/hook_delivery_test.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "doctor/integration.h"
#include "doctor/server_checks.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"

namespace tovix::doctor {

// Tells, check by check, whether each coding agent can reach Tovix and is
// heard, and repairs what it can. Its state lives on the main loop; file
// reads, child processes, the health request and the installers run on the
// background queue.
class ConnectionDoctor {
 public:
  // The notices shown, read on the main loop.
  struct NoticeReading {
    std::function<std::int64_t()> totalCount;
    std::function<std::optional<LatestNotice>()> latest;
    // Why the notices' database could not be opened, so they are kept in
    // memory for this run; none when it was opened.
    std::optional<std::string> databaseProblem;
  };

  struct Dependencies {
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    const platform::Paths& paths;
    // Holds the integrations' disconnected flags.
    platform::Defaults& appDefaults;
    DoctorServer& server;
    const HookDiagnostics& hookDiagnostics;
    platform::HttpClient& http;
    const platform::ProcessRunner& processes;
    DoctorInstallers installers;
    NoticeReading notices;
    // Whether the built-in app with this id is paused.
    std::function<bool(const std::string& appId)> isAppPaused;
    // The names of the running programs; none when they cannot be read.
    std::function<std::optional<std::set<std::string>>()> runningProcessNames;
  };

  static constexpr double kHealthTimeout = 2.0;
  // How long a restarted server gets before the port file is rewritten.
  static constexpr double kRestartSettleSeconds = 0.5;

  explicit ConnectionDoctor(Dependencies dependencies);

  // What the doctor was built with, for the debug report that reads the same.
  const Dependencies& collaborators() const { return deps_; }

  const std::vector<agents::HookCheck>& checks() const { return checks_; }
  bool isRunning() const { return isRunning_; }
  bool isRepairing() const { return isRepairing_; }
  const std::optional<std::string>& repairError() const { return repairError_; }
  // Fires on the main loop after any of the four above changed; a run adds
  // its rows one by one.
  platform::Signal<>& changed() { return changed_; }

  // The integrations whose built-in app is not paused, in declaration order.
  std::vector<Integration> activeIntegrations() const;
  bool isDisconnected(Integration integration) const;

  // Runs every check and publishes the rows as they come. A call while a run
  // is under way returns at once and leaves that run alone.
  platform::Task<void> runDiagnostics();
  // Restarts a stopped server, rewrites the port file, refreshes the hook
  // program, reinstalls every active, connected integration, then runs the
  // diagnostics, after any run under way has ended. A call while a repair is
  // under way returns at once.
  platform::Task<void> repairAll();

 private:
  // co_await runEnded(): resumes on the loop once no run is under way.
  struct RunEnded {
    ConnectionDoctor& doctor;
    bool await_ready() const noexcept { return !doctor.isRunning_; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
      if (const auto waiting = doctor.afterRun_.lock()) waiting->emplace_back(handle);
      else platform::SuspendedTask(handle).resumeOnLoop();
    }
    void await_resume() const noexcept {}
  };
  RunEnded runEnded() { return RunEnded{*this}; }

  void append(agents::HookCheck row);
  void append(const std::vector<agents::HookCheck>& rows);
  platform::Task<agents::HookCheck> checkHealthEndpoint();
  std::optional<std::string> readPortFile() const;
  agents::HookCheck checkLastEvent() const;
  // The repair's installer steps, off the main loop; the failure messages.
  std::vector<std::string> reinstall(const std::vector<Integration>& integrations) const;

  Dependencies deps_;
  HookDeliveryTest deliveryTest_;
  std::vector<agents::HookCheck> checks_;
  bool isRunning_ = false;
  bool isRepairing_ = false;
  std::optional<std::string> repairError_;
  // Waiting for the run under way to end. The run's frame owns them, so that
  // they go with it should it be destroyed unfinished.
  std::weak_ptr<std::vector<platform::SuspendedTask>> afterRun_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"ConnectionDoctor"};
};

}  // namespace tovix::doctor
