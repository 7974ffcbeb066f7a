#include "apps/builtin/grok_build_system_app.h"

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/grok_acp_bridge.h"

namespace tovix::apps {
namespace {

AgentAppProfile grokBuildProfile() {
  using H = agents::HookEventType;
  return {
      .source = agents::AgentSource::grokBuild,
      .sourceId = "grok-build",
      .name = "Grok Build",
      .runtimeEntry = "GrokBuildRuntime",
      .description = "Reacts to Grok Build sessions and lets you answer questions and approvals directly from Tovix.",
      .connections = {AgentAppProfile::localHook("grok-build-hooks", "grok-build", true,
                                                 "~/.grok/hooks/tovix-desktop.json")},
      .dismissForAgentHooks = {H::stop, H::stopFailure, H::stopCancelled, H::interrupt, H::sessionEnd,
                               H::userPromptSubmit},
      .dismissByToolUseHooks = {H::permissionResult, H::permissionDenied, H::postToolUse, H::postToolUseFailure},
      .responseHandling = AgentResponseHandling::byTransportCapabilities};
}

}  // namespace

GrokBuildSystemApp::GrokBuildSystemApp(const agents::ClaudeAccountRegistry& accounts,
                                       agents::LocalBinaryResolver programs)
    : AgentSystemApp(kId, {"Grok Build", "sparkles", agents::AccentColors::blue}, grokBuildProfile(), accounts),
      programs_(std::move(programs)) {}

bool GrokBuildSystemApp::isAvailable() const { return agents::GrokACPBridge::resolveExecutable(programs_).has_value(); }

}  // namespace tovix::apps
