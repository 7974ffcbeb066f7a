#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/held_connection.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "server/http_token.h"
#include "server/listener.h"
#include "server/request_dispatcher.h"
#include "server/runtime_port_files.h"
#include "server/server_callbacks.h"

namespace tovix::server {

// The application's HTTP/1.1 server on 127.0.0.1: it walks a range of ports
// until one binds, retries the range after growing delays when every port is
// taken, publishes its port in the runtime port files, and answers one
// request per connection. State lives on the main loop; requests are read and
// framed on I/O threads.
class LocalServer : public std::enable_shared_from_this<LocalServer> {
 public:
  enum class LifecycleState { stopped, starting, running, retryWaiting, failed };

  struct Config {
    std::uint16_t firstPort = 45832;
    std::uint16_t lastPort = 45841;
    int retryPasses = 3;
  };

  struct Dependencies {
    platform::Executor& main;
    platform::Defaults& appDefaults;
    ListenerFactory& listeners;
    RuntimePortFiles& portFiles;
    doctor::HookDiagnostics& hookDiagnostics;
    diagnostics::CrashDiagnosticsService& crashDiagnostics;
    const platform::Clock& clock;
    const HTTPToken& apiToken;
    const HTTPToken& hookToken;
  };

  // The first port tried is the configured one stored in the app defaults.
  static std::shared_ptr<LocalServer> create(Dependencies dependencies, Config config);
  static std::shared_ptr<LocalServer> create(Dependencies dependencies) { return create(dependencies, Config()); }
  ~LocalServer();

  // Main thread. Throws std::system_error when the listener cannot be made.
  void start();
  void stop();
  void restart(std::uint16_t port);

  LifecycleState lifecycleState() const { return state_; }
  std::uint16_t port() const { return port_; }
  bool isRuntimePortFileCurrent() const;
  // The port the runtime port file names; nothing when it is missing or unreadable.
  std::optional<std::uint16_t> runtimePortFileValue() const { return deps_.portFiles.readPort(); }
  void writeRuntimePortFile() const;
  // "hook-token" beside the port files: the secret the hook program sends.
  void writeHookTokenFile() const;
  // Fires after lifecycleState or port changed.
  platform::Signal<>& changed() { return changed_; }

  // The callbacks through which requests leave the server.
  ServerCallbacks& callbacks() { return *callbacks_; }

  // Answers one request as an I/O thread does, with the bytes a connection
  // sent (a whole request, or all that arrived before the peer finished).
  void handleRequest(const std::string& bytes, const std::shared_ptr<platform::HeldConnection>& connection);

 private:
  LocalServer(Dependencies dependencies, Config config);

  void bindCurrentPort();
  void onListenerState(const std::shared_ptr<Listener>& reporter, ListenerState state, const std::string& error);
  void tryNextPort(const std::string& reason, const std::string& error);
  void startPortFileMaintenance();
  void stopPortFileMaintenance();
  void dropListener();
  void setState(LifecycleState state);
  void setPort(std::uint16_t port);
  void storePort(std::uint16_t port);
  std::uint16_t configuredPort() const;

  Dependencies deps_;
  Config config_;
  std::shared_ptr<ServerCallbacks> callbacks_ = std::make_shared<ServerCallbacks>();
  // Shared with the listener, whose I/O threads answer requests with it.
  std::shared_ptr<RequestDispatcher> requests_;
  std::shared_ptr<Listener> listener_;
  platform::TimerHandle portFileTimer_;
  platform::TimerHandle retryTimer_;
  LifecycleState state_ = LifecycleState::stopped;
  std::uint16_t port_;
  int retryCount_ = 0;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"LocalServer"};
};

const char* lifecycleStateName(LocalServer::LifecycleState state);

}  // namespace tovix::server
