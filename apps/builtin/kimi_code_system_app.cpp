#include "apps/builtin/kimi_code_system_app.h"

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/kimi_code_source.h"

namespace tovix::apps {
namespace {

AgentAppProfile kimiCodeProfile() {
  using H = agents::HookEventType;
  return {.source = agents::AgentSource::kimiCode,
          .sourceId = "kimi-code",
          .name = "Kimi Code",
          .runtimeEntry = "KimiCodeRuntime",
          .description = "Reacts to Kimi Code sessions and opens its terminal when a question needs attention.",
          .connections = {AgentAppProfile::localHook("kimi-code-hooks", "kimi-code", true, "~/.kimi-code/config.toml")},
          .dismissForAgentHooks = {H::stop, H::stopFailure, H::interrupt, H::sessionEnd, H::userPromptSubmit},
          .dismissByToolUseHooks = {H::permissionResult, H::postToolUse, H::postToolUseFailure}};
}

}  // namespace

KimiCodeSystemApp::KimiCodeSystemApp(const agents::ClaudeAccountRegistry& accounts,
                                     agents::LocalBinaryResolver programs)
    : AgentSystemApp(kId, {"Kimi Code", "moon.stars.fill", agents::AccentColors::purple}, kimiCodeProfile(), accounts),
      programs_(std::move(programs)) {}

bool KimiCodeSystemApp::isAvailable() const { return agents::KimiCodeSource::isAvailable(programs_); }

}  // namespace tovix::apps
