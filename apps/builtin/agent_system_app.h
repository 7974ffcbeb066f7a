#pragma once

#include <memory>
#include <optional>
#include <string>

#include "agents/claude_account_registry.h"
#include "apps/builtin/agent_app_profile.h"
#include "apps/builtin/agent_session_behavior_controller.h"
#include "apps/model/tovix_system_app.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The app of one coding agent. For every hook event of the agent's
// connector it moves the session, keeps the agent's pending permission
// requests and toasts in step with what the agent did since, records token
// counts and hands the turn's end to the lifecycle resolver. Every
// interaction the agent waits on goes to the control layer while the mascot
// asks for attention. While running, its session behaviour controller
// mirrors the sessions' activity into the mascot. The agents differ only by
// their profile. Main thread only.
class AgentSystemApp : public TovixAgentSystemApp {
 public:
  std::string id() const override { return id_; }
  control::AgentDisplayInfo displayInfo() const override { return displayInfo_; }
  const TovixAppManifest& manifest() const override { return manifest_; }
  AppCategory appCategory() const override { return AppCategory::agents; }
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void onConnectorEvent(const agents::AgentEvent& event, const std::string& connectorId,
                        const AppRuntimeContext& context) override;
  platform::Task<void> onConnectorInteraction(control::ConnectorInteraction interaction, std::string connectorId,
                                              AppRuntimeContext context) override;

  // Between start and stop.
  bool isStarted() const { return isStarted_; }

 protected:
  // `accounts` names the extra Claude account of a session in lifecycle inputs.
  AgentSystemApp(std::string id, control::AgentDisplayInfo displayInfo, AgentAppProfile profile,
                 const agents::ClaudeAccountRegistry& accounts);

 private:
  static TovixAppManifest makeManifest(const std::string& id, const AgentAppProfile& profile);
  // The session key of the permission steps; nothing skips them.
  std::optional<std::string> permissionKey(const agents::AgentEvent& event) const;
  void keepPermissions(agents::HookEventType hook, const agents::AgentEvent& event, const std::string& sessionKey,
                       const AgentPermissionsContext& permissions) const;
  bool recordsTokens(agents::HookEventType hook, const agents::AgentEvent& event) const;
  std::shared_ptr<control::InteractionResponseHandling> responseHandler(
      const std::shared_ptr<control::ResponseTransport>& transport) const;

  std::string id_;
  control::AgentDisplayInfo displayInfo_;
  AgentAppProfile profile_;
  TovixAppManifest manifest_;
  const agents::ClaudeAccountRegistry& accounts_;
  bool isStarted_ = false;
  std::shared_ptr<AgentSessionBehaviorController> sessionBehavior_;
  platform::SequenceChecker sequence_{"AgentSystemApp"};
};

}  // namespace tovix::apps
