#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/connectors/grok_acp_process.h"
#include "agents/connectors/grok_acp_protocol.h"
#include "agents/installers/local_binary_resolver.h"
#include "platform/completion.h"
#include "platform/executor.h"
#include "platform/task.h"

namespace tovix::agents {

// The client side of Grok Build's agent protocol: runs "grok agent --leader
// stdio" as a child and exchanges JSON-RPC 2.0 messages with it, one per line.
// It hands the agent's permission requests, questions and plan approvals to
// the interaction handler, notices that one was settled elsewhere to the
// resolution handler (both on the main loop), and writes the answers.
//
// Its state lives on its own serial executor; the public operations may be
// called from any thread and awaited from any loop. Failures are
// GrokACPBridgeError, or the launcher's error when the program cannot start.
class GrokACPBridge : public std::enable_shared_from_this<GrokACPBridge> {
 public:
  struct Dependencies {
    // The "grok" program; none when Grok Build is not installed.
    std::optional<std::filesystem::path> executable;
    platform::Executor& queue;
    platform::Executor& main;
    GrokACPProcessLauncher launch;
    // Sent in "clientInfo" when the agent is initialized.
    std::string appVersion;
  };

  static constexpr std::size_t kStandardErrorCap = 65536;

  static std::shared_ptr<GrokACPBridge> create(Dependencies dependencies);

  // "grok" in ~/.grok/bin, ~/.local/bin, /opt/homebrew/bin and
  // /usr/local/bin first, then wherever the resolver looks.
  static std::optional<std::filesystem::path> resolveExecutable(const LocalBinaryResolver& resolver);

  // Set before start().
  void setInteractionHandler(std::function<void(GrokACPIncomingInteraction)> handler);
  void setResolutionHandler(std::function<void(std::string toolCallID)> handler);

  // Until the child runs and has answered "initialize". Callers arriving
  // meanwhile share one start; a failed start leaves the bridge stopped.
  platform::Task<void> start();
  // Starts if needed and loads the session once per child. Without a session
  // id or working folder nothing happens.
  platform::Task<void> subscribe(std::string sessionID, std::optional<std::string> cwd);
  // Answers an agent's request if the child runs; never fails.
  void respond(GrokACPRequestID requestID, nlohmann::json result);
  // Ends the child; every waiting request fails.
  void stop();

 private:
  explicit GrokACPBridge(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  // On the serial executor from here on.
  platform::Task<void> startOnQueue();
  platform::Task<void> subscribeOnQueue(std::string sessionID, std::string cwd);
  platform::Task<void> launchAndInitialize();
  platform::Task<std::string> request(std::string method, nlohmann::json params);
  void write(const nlohmann::json& message);
  bool processRunning() const;
  void receiveStandardOutput(std::uint64_t launch, const std::string& bytes);
  void receiveStandardError(std::uint64_t launch, const std::string& bytes);
  void processLine(const std::string& line);
  void processDidTerminate(std::uint64_t launch, int status);
  void stopNow();
  void failPending(const std::exception_ptr& error);
  // Runs `job` on the serial executor if the bridge still exists then.
  void enqueue(std::function<void(GrokACPBridge&)> job);

  Dependencies deps_;
  std::unique_ptr<GrokACPProcess> process_;
  // Counts launches, so that what an earlier child reports late is dropped.
  std::uint64_t launchCount_ = 0;
  std::string outputBuffer_;
  std::string standardError_;
  std::int64_t nextRequestID_ = 1;
  std::map<std::int64_t, platform::Completion<std::string>> pending_;
  bool initialized_ = false;
  // Present while a start runs: the callers waiting for it besides its own.
  std::shared_ptr<std::vector<platform::Completion<void>>> startWaiters_;
  std::set<std::string> subscribedSessions_;

  mutable std::mutex handlersMutex_;
  std::function<void(GrokACPIncomingInteraction)> interactionHandler_;
  std::function<void(std::string)> resolutionHandler_;
};

}  // namespace tovix::agents
