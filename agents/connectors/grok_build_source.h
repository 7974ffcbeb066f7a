#pragma once

#include <map>
#include <memory>
#include <string>

#include "agents/connectors/connector.h"
#include "agents/connectors/grok_acp_bridge.h"
#include "agents/connectors/grok_acp_remote_closable.h"
#include "agents/connectors/terminal_focus.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of Grok Build. Hooks are emitted as they come and each
// session they name is loaded over the agent protocol bridge, through which
// the agent's own permission requests, questions and plan approvals arrive
// and are answered. A permission hook can only send the user to the
// terminal; so can a question hook that no bridge question follows within
// 1.5 s (for instance when Grok Build's agent mode is not available). Main
// loop only.
class GrokBuildSource final : public LocalHookConnector, public std::enable_shared_from_this<GrokBuildSource> {
 public:
  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    std::shared_ptr<GrokACPBridge> bridge;
    TerminalFocus terminalFocus;
  };

  static constexpr double kQuestionFallbackDelay = 1.5;
  static constexpr double kTerminalFallbackLifetime = 1800;

  static std::shared_ptr<GrokBuildSource> create(Dependencies dependencies);

  const std::string& id() const override;
  const control::AgentDisplayInfo& displayInfo() const override;
  // Starts the bridge in a later turn; when it cannot start, that is logged
  // and hooks go on working.
  void start() override;
  // Closes every open bridge request from the agent's side and stops the
  // bridge; the source can start again.
  void stop() override;

  bool acceptsHook(const AgentEvent& event) const override;
  void handleHookEvent(const AgentEvent& event) override;
  void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) override;

 private:
  explicit GrokBuildSource(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  void subscribeToSession(const AgentEvent& event);
  void showTerminalFallback(const AgentEvent& event);
  void handleInteraction(const GrokACPIncomingInteraction& interaction);
  void handleResolution(const std::string& toolCallID);
  void handleACPQuestion(const GrokACPIncomingInteraction& interaction);
  void handleACPPermission(const GrokACPIncomingInteraction& interaction);
  void handleACPPlan(const GrokACPIncomingInteraction& interaction);
  // A request for the agent's session, with the project the hooks reported.
  control::InteractionRequest acpRequest(const std::string& sessionID, const std::string& toolCallID,
                                         std::string toolName) const;
  void publish(control::InteractionRequest request, std::shared_ptr<GrokACPRemoteClosable> transport);
  void cancelFallback(const std::string& toolCallID);

  Dependencies deps_;
  std::map<std::string, std::string> sessionDirectories_;
  std::map<std::string, std::shared_ptr<GrokACPRemoteClosable>> transports_;
  std::map<std::string, platform::TimerHandle> fallbackTimers_;
  platform::SequenceChecker sequence_{"GrokBuildSource"};
};

}  // namespace tovix::agents
