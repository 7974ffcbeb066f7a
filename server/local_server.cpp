#include "server/local_server.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"
#include "server/debug_routes.h"
#include "server/plugin_routes.h"
#include "server/server_port_setting.h"

namespace tovix::server {

const char* lifecycleStateName(LocalServer::LifecycleState state) {
  switch (state) {
    case LocalServer::LifecycleState::stopped: return "stopped";
    case LocalServer::LifecycleState::starting: return "starting";
    case LocalServer::LifecycleState::running: return "running";
    case LocalServer::LifecycleState::retryWaiting: return "retry_waiting";
    case LocalServer::LifecycleState::failed: return "failed";
  }
  return "stopped";
}

std::shared_ptr<LocalServer> LocalServer::create(Dependencies dependencies, Config config) {
  return std::shared_ptr<LocalServer>(new LocalServer(dependencies, config));
}

LocalServer::LocalServer(Dependencies dependencies, Config config)
    : deps_(dependencies),
      config_(config),
      requests_(std::make_shared<RequestDispatcher>(
          HookRoute::Dependencies{deps_.main, deps_.hookDiagnostics, deps_.clock, deps_.hookToken}, deps_.apiToken,
          callbacks_)),
      port_(configuredPort()) {
  DebugRoutes{deps_.main, callbacks_, deps_.crashDiagnostics}.addTo(requests_->api());
  PluginRoutes{deps_.main, callbacks_, deps_.hookDiagnostics, deps_.clock}.addTo(requests_->api());
}

LocalServer::~LocalServer() {
  portFileTimer_.cancel();
  retryTimer_.cancel();
  if (listener_) listener_->cancel();
}

std::uint16_t LocalServer::configuredPort() const { return configuredServerPort(deps_.appDefaults); }

void LocalServer::setState(LifecycleState state) {
  if (state_ == state) return;
  state_ = state;
  changed_.emit();
}

void LocalServer::setPort(std::uint16_t port) {
  if (port_ == port) return;
  port_ = port;
  changed_.emit();
}

void LocalServer::storePort(std::uint16_t port) {
  deps_.appDefaults.set(kServerPortKey, static_cast<std::int64_t>(port));
}

void LocalServer::start() {
  sequence_.check();
  switch (state_) {
    case LifecycleState::starting:
    case LifecycleState::retryWaiting:
      return;
    case LifecycleState::running:
      writeRuntimePortFile();
      return;
    case LifecycleState::stopped:
    case LifecycleState::failed:
      break;
  }
  setState(LifecycleState::starting);
  writeHookTokenFile();
  try {
    bindCurrentPort();
  } catch (...) {
    setState(LifecycleState::failed);
    throw;
  }
}

void LocalServer::bindCurrentPort() {
  std::weak_ptr<LocalServer> weakSelf = weak_from_this();
  // The listener reports through a shared slot so that its state handler can
  // name the listener that reported, once it exists.
  auto reporter = std::make_shared<std::weak_ptr<Listener>>();
  platform::Executor& main = deps_.main;
  auto onState = [weakSelf, reporter, &main](ListenerState state, const std::string& error) {
    main.post([weakSelf, reporter, state, error] {
      auto self = weakSelf.lock();
      auto listener = reporter->lock();
      if (self && listener) self->onListenerState(listener, state, error);
    });
  };
  // The I/O threads hold the dispatcher, never the server: the server is
  // released, and destroyed, on the main loop only.
  auto onRequest = [requests = requests_](std::string bytes, std::shared_ptr<platform::HeldConnection> connection) {
    requests->handle(bytes, connection);
  };
  listener_ = deps_.listeners.create(port_, onState, onRequest);
  *reporter = listener_;
}

void LocalServer::onListenerState(const std::shared_ptr<Listener>& reporter, ListenerState state,
                                  const std::string& error) {
  sequence_.check();
  if (reporter != listener_) return;
  switch (state) {
    case ListenerState::ready:
      setState(LifecycleState::running);
      retryCount_ = 0;
      if (port_ != configuredPort()) storePort(port_);
      startPortFileMaintenance();
      platform::consoleLine("Server listening on port " + std::to_string(port_));
      break;
    case ListenerState::waiting:
    case ListenerState::failed:
      setState(LifecycleState::starting);
      stopPortFileMaintenance();
      deps_.portFiles.removeIfOwned();
      dropListener();
      tryNextPort(state == ListenerState::waiting ? "waiting" : "failed", error);
      break;
    case ListenerState::cancelled:
      setState(LifecycleState::stopped);
      listener_.reset();
      stopPortFileMaintenance();
      deps_.portFiles.removeIfOwned();
      break;
    case ListenerState::setup:
      break;
  }
}

void LocalServer::dropListener() {
  if (auto listener = std::exchange(listener_, nullptr)) listener->cancel();
}

void LocalServer::tryNextPort(const std::string& reason, const std::string& error) {
  if (state_ == LifecycleState::stopped) return;
  if (port_ < config_.lastPort) {
    const std::uint16_t next = port_ + 1;
    platform::consoleLine("Port " + std::to_string(port_) + " " + reason + ": " + error + " - trying " +
                          std::to_string(next) + "...");
    setPort(next);
    setState(LifecycleState::starting);
    try {
      bindCurrentPort();
    } catch (const std::system_error& failure) {
      tryNextPort("creation failed", failure.code().message());
    }
    return;
  }
  if (retryCount_ >= config_.retryPasses) {
    setState(LifecycleState::failed);
    platform::consoleLine("Server gave up after trying ports " + std::to_string(config_.firstPort) + "-" +
                          std::to_string(port_) + " x" + std::to_string(config_.retryPasses));
    return;
  }
  ++retryCount_;
  setPort(config_.firstPort);
  const double delay = std::min(std::pow(2.0, retryCount_ + 1), 30.0);
  setState(LifecycleState::retryWaiting);
  platform::consoleLine("All ports busy - retry " + std::to_string(retryCount_) + "/" +
                        std::to_string(config_.retryPasses) + " in " + std::to_string(static_cast<int>(delay)) +
                        "s...");
  std::weak_ptr<LocalServer> weakSelf = weak_from_this();
  retryTimer_ = deps_.main.postAfter(delay, [weakSelf] {
    auto self = weakSelf.lock();
    if (!self || self->state_ != LifecycleState::retryWaiting) return;
    self->setState(LifecycleState::starting);
    try {
      self->bindCurrentPort();
    } catch (const std::system_error& failure) {
      self->tryNextPort("creation failed", failure.code().message());
    }
  });
}

void LocalServer::startPortFileMaintenance() {
  writeRuntimePortFile();
  portFileTimer_.cancel();
  std::weak_ptr<LocalServer> weakSelf = weak_from_this();
  portFileTimer_ = deps_.main.repeat(1.0, [weakSelf] {
    auto self = weakSelf.lock();
    if (self && self->state_ == LifecycleState::running) self->writeRuntimePortFile();
  });
}

void LocalServer::stopPortFileMaintenance() {
  portFileTimer_.cancel();
  portFileTimer_ = {};
}

void LocalServer::writeRuntimePortFile() const { deps_.portFiles.write(port_); }

void LocalServer::writeHookTokenFile() const {
  const auto error = platform::writeFileAtomically(deps_.portFiles.folder() / "hook-token", deps_.hookToken.current(),
                                                   {.mode = 0600, .createPrivateFolder = true});
  if (error) platform::consoleLine("Failed to write hook token file: " + error.message());
}

bool LocalServer::isRuntimePortFileCurrent() const {
  return state_ == LifecycleState::running && deps_.portFiles.readPort() == port_;
}

void LocalServer::stop() {
  sequence_.check();
  setState(LifecycleState::stopped);
  stopPortFileMaintenance();
  deps_.portFiles.removeIfOwned();
  dropListener();
}

void LocalServer::restart(std::uint16_t port) {
  sequence_.check();
  stop();
  storePort(port);
  setPort(port);
  retryCount_ = 0;
  try {
    start();
  } catch (const std::system_error&) {
    // The state now reads failed, which is what the caller looks at.
  }
}

void LocalServer::handleRequest(const std::string& bytes, const std::shared_ptr<platform::HeldConnection>& connection) {
  sequence_.check();
  requests_->handle(bytes, connection);
}

}  // namespace tovix::server
