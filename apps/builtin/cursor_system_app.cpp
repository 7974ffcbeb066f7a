#include "apps/builtin/cursor_system_app.h"

#include "agents/connectors/accent_colors.h"

namespace tovix::apps {
namespace {

AgentAppProfile cursorProfile() {
  return {.source = agents::AgentSource::cursor,
          .sourceId = "cursor",
          .name = "Cursor",
          .runtimeEntry = "CursorRuntime",
          .description = "Reacts to Cursor Agent sessions, tools, file edits, and completions through Cursor hooks.",
          .connections = {AgentAppProfile::localHook("cursor-hooks", "cursor", false, "~/.cursor/hooks.json")},
          .keepsPermissions = false,
          .attentionPriority = 90};
}

}  // namespace

CursorSystemApp::CursorSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs)
    : AgentSystemApp(kId, {"Cursor", "cursorarrow.click", agents::AccentColors::purple}, cursorProfile(), accounts),
      programs_(std::move(programs)) {}

bool CursorSystemApp::isAvailable() const { return programs_.resolve("cursor", {}).has_value(); }

}  // namespace tovix::apps
