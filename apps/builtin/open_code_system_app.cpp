#include "apps/builtin/open_code_system_app.h"

#include "agents/connectors/accent_colors.h"
#include "agents/installers/open_code_plugin_installer.h"

namespace tovix::apps {
namespace {

AgentAppProfile openCodeProfile() {
  using H = agents::HookEventType;
  return {
      .source = agents::AgentSource::openCode,
      .sourceId = "opencode",
      .name = "OpenCode",
      .runtimeEntry = "OpenCodeRuntime",
      .description = "Reacts to OpenCode sessions and lets you answer questions and permissions directly from Tovix.",
      .connections = {AgentAppProfile::localHook("opencode-plugin", "opencode", true,
                                                 "~/.config/opencode/plugins/tovix-desktop.js")},
      .remembersToolUseOn = H::permissionRequest,
      .dismissForAgentHooks = {H::stop, H::stopFailure, H::stopCancelled, H::interrupt, H::sessionEnd,
                               H::userPromptSubmit},
      .dismissByToolUseHooks = {H::permissionResult, H::permissionDenied, H::postToolUse, H::postToolUseFailure},
      .responseHandling = AgentResponseHandling::transport};
}

}  // namespace

OpenCodeSystemApp::OpenCodeSystemApp(const agents::ClaudeAccountRegistry& accounts,
                                     agents::LocalBinaryResolver programs)
    : AgentSystemApp(kId, {"OpenCode", "terminal.fill", agents::AccentColors::brandOrange}, openCodeProfile(),
                     accounts),
      programs_(std::move(programs)) {}

bool OpenCodeSystemApp::isAvailable() const {
  return agents::OpenCodePluginInstaller::executableURL(programs_).has_value();
}

}  // namespace tovix::apps
