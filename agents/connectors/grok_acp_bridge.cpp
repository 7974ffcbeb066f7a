#include "agents/connectors/grok_acp_bridge.h"

#include "agents/connectors/grok_acp_bridge_error.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

// Runs `task` on `queue` and resumes the awaiting task on its own loop.
platform::Task<void> runOn(platform::Executor& queue, platform::Task<void> task) {
  platform::Completion<void> done;
  platform::spawn(queue, std::move(task), [done](platform::Outcome<void> outcome) mutable {
    if (outcome.failed()) {
      done.fail(outcome.error());
    } else {
      done.resolve();
    }
  });
  co_await done.wait();
}

nlohmann::json initializeParams(const std::string& appVersion) {
  return {{"protocolVersion", "1"},
          {"clientCapabilities", {{"fs", {{"readTextFile", false}, {"writeTextFile", false}}}, {"terminal", false}}},
          {"clientInfo", {{"name", "tovix_desktop"}, {"title", "Tovix Desktop"}, {"version", appVersion}}}};
}

nlohmann::json loadSessionParams(const std::string& sessionID, const std::string& cwd) {
  return {{"sessionId", sessionID}, {"cwd", cwd}, {"mcpServers", nlohmann::json::array()}};
}

}  // namespace

std::shared_ptr<GrokACPBridge> GrokACPBridge::create(Dependencies dependencies) {
  return std::shared_ptr<GrokACPBridge>(new GrokACPBridge(std::move(dependencies)));
}

std::optional<std::filesystem::path> GrokACPBridge::resolveExecutable(const LocalBinaryResolver& resolver) {
  const auto& home = resolver.home();
  return resolver.resolve(
      "grok", {home / ".grok/bin/grok", home / ".local/bin/grok", "/opt/homebrew/bin/grok", "/usr/local/bin/grok"});
}

void GrokACPBridge::setInteractionHandler(std::function<void(GrokACPIncomingInteraction)> handler) {
  std::lock_guard lock(handlersMutex_);
  interactionHandler_ = std::move(handler);
}

void GrokACPBridge::setResolutionHandler(std::function<void(std::string)> handler) {
  std::lock_guard lock(handlersMutex_);
  resolutionHandler_ = std::move(handler);
}

platform::Task<void> GrokACPBridge::start() {
  auto self = shared_from_this();
  co_await runOn(deps_.queue, self->startOnQueue());
}

platform::Task<void> GrokACPBridge::subscribe(std::string sessionID, std::optional<std::string> cwd) {
  if (sessionID.empty() || !cwd || cwd->empty()) co_return;
  auto self = shared_from_this();
  co_await runOn(deps_.queue, self->subscribeOnQueue(std::move(sessionID), std::move(*cwd)));
}

void GrokACPBridge::respond(GrokACPRequestID requestID, nlohmann::json result) {
  enqueue([requestID = std::move(requestID), result = std::move(result)](GrokACPBridge& bridge) {
    if (!bridge.processRunning()) return;
    try {
      bridge.write({{"jsonrpc", "2.0"}, {"id", requestID.toJson()}, {"result", result}});
    } catch (const std::exception&) {
      // The agent is gone or stopped reading; nobody waits for this answer.
    }
  });
}

void GrokACPBridge::stop() {
  enqueue([](GrokACPBridge& bridge) { bridge.stopNow(); });
}

void GrokACPBridge::enqueue(std::function<void(GrokACPBridge&)> job) {
  deps_.queue.post([weak = weak_from_this(), job = std::move(job)] {
    if (auto bridge = weak.lock()) job(*bridge);
  });
}

platform::Task<void> GrokACPBridge::startOnQueue() {
  if (initialized_) co_return;
  if (startWaiters_) {
    platform::Completion<void> waiter;
    startWaiters_->push_back(waiter);
    co_await waiter.wait();
    co_return;
  }
  auto waiters = std::make_shared<std::vector<platform::Completion<void>>>();
  startWaiters_ = waiters;
  std::exception_ptr failure;
  try {
    co_await launchAndInitialize();
  } catch (...) {
    failure = std::current_exception();
  }
  // A stop or the child's end meanwhile has already let go of this start.
  if (startWaiters_ == waiters) startWaiters_.reset();
  if (failure) {
    stopNow();
  } else {
    initialized_ = true;
  }
  for (auto& waiter : *waiters) {
    if (failure) {
      waiter.fail(failure);
    } else {
      waiter.resolve();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

platform::Task<void> GrokACPBridge::subscribeOnQueue(std::string sessionID, std::string cwd) {
  co_await startOnQueue();
  if (subscribedSessions_.contains(sessionID)) co_return;
  co_await request("session/load", loadSessionParams(sessionID, cwd));
  subscribedSessions_.insert(sessionID);
}

platform::Task<void> GrokACPBridge::launchAndInitialize() {
  if (!deps_.executable) throw GrokACPBridgeError::executableNotFound();
  outputBuffer_.clear();
  standardError_.clear();
  const auto launch = ++launchCount_;
  const auto weak = weak_from_this();
  // Each report becomes a job of its own on the serial executor.
  const auto report = [weak](auto receive) {
    return [weak, receive](auto value) {
      if (auto bridge = weak.lock()) {
        bridge->enqueue([receive, value = std::move(value)](GrokACPBridge& self) { receive(self, value); });
      }
    };
  };
  GrokACPProcessEvents events{
      .onOutput = report([launch](GrokACPBridge& self, const std::string& bytes) {
        self.receiveStandardOutput(launch, bytes);
      }),
      .onErrorOutput = report([launch](GrokACPBridge& self, const std::string& bytes) {
        self.receiveStandardError(launch, bytes);
      }),
      .onExit = report([launch](GrokACPBridge& self, int status) { self.processDidTerminate(launch, status); }),
  };
  process_ = deps_.launch(*deps_.executable, {"agent", "--leader", "stdio"}, std::move(events));
  co_await request("initialize", initializeParams(deps_.appVersion));
}

platform::Task<std::string> GrokACPBridge::request(std::string method, nlohmann::json params) {
  if (!processRunning()) throw GrokACPBridgeError::notRunning();
  const auto id = nextRequestID_++;
  platform::Completion<std::string> reply;
  pending_.emplace(id, reply);
  try {
    write({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
  } catch (...) {
    pending_.erase(id);
    throw;
  }
  co_return co_await reply.wait();
}

void GrokACPBridge::write(const nlohmann::json& message) {
  if (!process_) throw GrokACPBridgeError::notRunning();
  if (const auto error = process_->write(message.dump() + "\n")) throw std::system_error(error);
}

bool GrokACPBridge::processRunning() const { return process_ && process_->isRunning(); }

void GrokACPBridge::receiveStandardOutput(std::uint64_t launch, const std::string& bytes) {
  if (launch != launchCount_ || !process_) return;
  outputBuffer_ += bytes;
  for (auto end = outputBuffer_.find('\n'); end != std::string::npos; end = outputBuffer_.find('\n')) {
    const auto line = outputBuffer_.substr(0, end);
    outputBuffer_.erase(0, end + 1);
    if (!line.empty()) processLine(line);
  }
}

void GrokACPBridge::receiveStandardError(std::uint64_t launch, const std::string& bytes) {
  if (launch != launchCount_) return;
  standardError_ += bytes;
  if (standardError_.size() > kStandardErrorCap) standardError_.erase(0, standardError_.size() - kStandardErrorCap);
}

void GrokACPBridge::processLine(const std::string& line) {
  const auto message = nlohmann::json::parse(line, nullptr, false);
  if (message.is_discarded() || !message.is_object()) return;
  const auto id = message.find("id");
  if (id != message.end() && id->is_number_integer() && !message.contains("method")) {
    const auto waiting = pending_.find(id->get<std::int64_t>());
    if (waiting != pending_.end()) {
      auto reply = std::move(waiting->second);
      pending_.erase(waiting);
      const auto error = message.find("error");
      if (error != message.end() && error->is_object()) {
        const auto text = error->value("message", nlohmann::json());
        reply.fail(std::make_exception_ptr(
            GrokACPBridgeError::requestFailed(text.is_string() ? text.get<std::string>() : "unknown ACP error")));
      } else {
        reply.resolve(line);
      }
      return;
    }
  }
  std::lock_guard lock(handlersMutex_);
  if (auto interaction = GrokACPProtocol::interaction(message)) {
    if (interactionHandler_) {
      deps_.main.post([handler = interactionHandler_, interaction = std::move(*interaction)] { handler(interaction); });
    }
    return;
  }
  if (auto toolCallID = GrokACPProtocol::resolvedToolCallID(message); toolCallID && resolutionHandler_) {
    deps_.main.post([handler = resolutionHandler_, toolCallID = std::move(*toolCallID)] { handler(toolCallID); });
  }
}

void GrokACPBridge::processDidTerminate(std::uint64_t launch, int status) {
  if (launch != launchCount_ || !process_) return;
  process_.reset();
  initialized_ = false;
  startWaiters_.reset();
  subscribedSessions_.clear();
  std::string message(platform::trimWhitespaceAndNewlines(standardError_));
  if (message.empty()) message = "exit status " + std::to_string(status);
  failPending(std::make_exception_ptr(GrokACPBridgeError::requestFailed(message)));
}

void GrokACPBridge::stopNow() {
  auto process = std::move(process_);
  initialized_ = false;
  startWaiters_.reset();
  subscribedSessions_.clear();
  outputBuffer_.clear();
  if (process) process->terminate();
  failPending(std::make_exception_ptr(GrokACPBridgeError::notRunning()));
}

void GrokACPBridge::failPending(const std::exception_ptr& error) {
  auto waiting = std::exchange(pending_, {});
  for (auto& [id, reply] : waiting) reply.fail(error);
}

}  // namespace tovix::agents
