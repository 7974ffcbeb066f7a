#include "apps/builtin/hermes_system_app.h"

#include "agents/connectors/accent_colors.h"
#include "agents/installers/hermes_plugin_installer.h"

namespace tovix::apps {
namespace {

AgentAppProfile hermesProfile() {
  using H = agents::HookEventType;
  return {.source = agents::AgentSource::hermes,
          .sourceId = "hermes",
          .name = "Hermes",
          .version = "1.1.0",
          .runtimeEntry = "HermesRuntime",
          .description = "Reacts to Hermes Agent sessions and lets you answer clarify questions directly from Tovix.",
          .connections = {{.id = "hermes", .provider = "hermes"}},
          .dismissesRememberedToolUse = true,
          .dismissForAgentHooks = {H::stop, H::stopFailure, H::userPromptSubmit},
          .dismissByToolUseHooks = {H::postToolUse, H::postToolUseFailure},
          .tokenHooks = {H::stop},
          .tokenNotificationType = "hermes_token_count",
          .trimsSessionKey = true,
          .responseHandling = AgentResponseHandling::transport};
}

}  // namespace

HermesSystemApp::HermesSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs)
    : AgentSystemApp(kId, {"Hermes", "bolt.horizontal.circle.fill", agents::AccentColors::brandOrange}, hermesProfile(),
                     accounts),
      programs_(std::move(programs)) {}

bool HermesSystemApp::isAvailable() const {
  return agents::HermesPluginInstaller::hermesExecutableURL(programs_).has_value();
}

}  // namespace tovix::apps
