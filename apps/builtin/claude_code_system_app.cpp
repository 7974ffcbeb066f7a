#include "apps/builtin/claude_code_system_app.h"

#include "agents/connectors/accent_colors.h"

namespace tovix::apps {
namespace {

AgentAppProfile claudeCodeProfile() {
  using H = agents::HookEventType;
  return {
      .source = agents::AgentSource::claudeCode,
      .sourceId = "claude-code",
      .name = "Claude Code",
      .runtimeEntry = "ClaudeCodeRuntime",
      .description = "Reacts to Claude Code sessions, surfaces permission prompts, and tracks token usage.",
      .connections = {AgentAppProfile::localHook("claude-code-hooks", "claude-code", true, "~/.claude/settings.json")},
      .reportsActivityDetail = true,
      .dismissForAgentHooks = {H::stop, H::userPromptSubmit, H::sessionEnd},
      .dismissByToolUseHooks = {H::postToolUse, H::postToolUseFailure},
      .tokenHooks = {H::stop, H::stopFailure},
      .responseHandling = AgentResponseHandling::transport};
}

}  // namespace

ClaudeCodeSystemApp::ClaudeCodeSystemApp(const agents::ClaudeAccountRegistry& accounts)
    : AgentSystemApp(kId, {"Claude Code", "c.circle.fill", agents::AccentColors::brandOrange}, claudeCodeProfile(),
                     accounts) {}

}  // namespace tovix::apps
