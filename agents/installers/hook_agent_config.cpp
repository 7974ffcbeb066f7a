#include "agents/installers/hook_agent_config.h"

namespace tovix::agents {

HookAgentConfig HookAgentConfig::claude(const std::filesystem::path& home) {
  return claudeAccount(home / ".claude");
}

HookAgentConfig HookAgentConfig::claudeAccount(const std::filesystem::path& configDir) {
  return {.id = "claude-code",
          .displayName = "Claude Code",
          .settingsPath = configDir / "settings.json",
          .events = {"PreToolUse", "PostToolUse", "PostToolUseFailure", "Stop", "StopFailure", "Notification",
                     "SessionStart", "SessionEnd", "TaskCompleted", "PermissionRequest", "UserPromptSubmit",
                     "SubagentStart", "SubagentStop", "PreCompact", "PostCompact", "ConfigChange", "TeammateIdle"},
          // A WorktreeCreate hook replaces Claude Code's own worktree
          // creation and must print the new path, which the hook program
          // never does; nothing here reacts to either event.
          .retiredEvents = {"WorktreeCreate", "WorktreeRemove"},
          .blockingEvents = {"PermissionRequest"},
          .extraArgs = {"--source", "claude-code"},
          .supportsAsyncFlag = true,
          .schema = Schema::nestedCommandHooks};
}

HookAgentConfig HookAgentConfig::codex(const std::filesystem::path& codexHome) {
  return {.id = "codex-cli",
          .displayName = "Codex",
          .settingsPath = codexHome / "hooks.json",
          .events = {"SessionStart", "UserPromptSubmit", "PreToolUse", "PermissionRequest", "PostToolUse",
                     "PreCompact", "PostCompact", "SubagentStart", "SubagentStop", "Stop", "SessionEnd"},
          .blockingEvents = {"PermissionRequest"},
          .extraArgs = {"--source", "codex-cli"},
          .supportsAsyncFlag = false,
          .schema = Schema::nestedCommandHooks};
}

HookAgentConfig HookAgentConfig::cursor(const std::filesystem::path& home) {
  return {.id = "cursor",
          .displayName = "Cursor",
          .settingsPath = home / ".cursor" / "hooks.json",
          .events = {"workspaceOpen", "sessionStart", "beforeSubmitPrompt", "preToolUse", "postToolUse",
                     "postToolUseFailure", "afterShellExecution", "afterMCPExecution", "afterFileEdit",
                     "afterAgentResponse", "subagentStart", "subagentStop", "preCompact", "stop", "sessionEnd"},
          .blockingEvents = {},
          .extraArgs = {"--source", "cursor"},
          .supportsAsyncFlag = false,
          .schema = Schema::directCommandHooks};
}

}  // namespace tovix::agents
