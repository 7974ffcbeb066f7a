#include "apps/builtin/codex_system_app.h"

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/codex_source.h"

namespace tovix::apps {
namespace {

AgentAppProfile codexProfile() {
  using H = agents::HookEventType;
  return {.source = agents::AgentSource::codex,
          .sourceId = "codex",
          .name = "Codex",
          .runtimeEntry = "CodexRuntime",
          .description = "Reacts to Codex sessions over hooks, with a session-log fallback if hooks are missing.",
          .connections = {AgentAppProfile::localHook("codex-hooks", "codex", false, "~/.codex/hooks.json"),
                          {.id = "codex-session-logs", .provider = "codex-jsonl"}},
          .reportsActivityDetail = true,
          .dismissesRememberedToolUse = true,
          .dismissForAgentHooks = {H::stop, H::userPromptSubmit},
          .dismissByToolUseHooks = {H::postToolUse, H::postToolUseFailure},
          .tokenHooks = {H::stop},
          .tokenNotificationType = "codex_token_count",
          .holdsQuestionStops = true};
}

}  // namespace

CodexSystemApp::CodexSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs,
                               std::filesystem::path sessionsRoot)
    : AgentSystemApp(kId, {"Codex", "cube.fill", agents::AccentColors::green}, codexProfile(), accounts),
      programs_(std::move(programs)),
      sessionsRoot_(std::move(sessionsRoot)) {}

bool CodexSystemApp::isAvailable() const { return agents::CodexSource::isAvailable(programs_, sessionsRoot_); }

}  // namespace tovix::apps
