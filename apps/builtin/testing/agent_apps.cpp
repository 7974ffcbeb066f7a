#include "apps/builtin/testing/agent_apps.h"

#include <fstream>

#include "apps/builtin/claude_code_system_app.h"
#include "apps/builtin/codex_system_app.h"
#include "apps/builtin/cursor_system_app.h"
#include "apps/builtin/grok_build_system_app.h"
#include "apps/builtin/hermes_system_app.h"
#include "apps/builtin/kimi_code_system_app.h"
#include "apps/builtin/open_code_system_app.h"

namespace tovix::apps::testing {

void installProgram(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

void installAgentPrograms(const std::filesystem::path& home) {
  for (const char* name : {"codex", "kimi", "cursor", "hermes", "opencode"}) installProgram(home / ".local/bin" / name);
  installProgram(home / ".grok/bin/grok");
}

std::vector<std::shared_ptr<AgentSystemApp>> makeAgentApps(const agents::ClaudeAccountRegistry& accounts,
                                                           const std::filesystem::path& home) {
  const agents::LocalBinaryResolver programs("", home);
  return {std::make_shared<ClaudeCodeSystemApp>(accounts),
          std::make_shared<CodexSystemApp>(accounts, programs, home / ".codex" / "sessions"),
          std::make_shared<KimiCodeSystemApp>(accounts, programs),
          std::make_shared<GrokBuildSystemApp>(accounts, programs),
          std::make_shared<OpenCodeSystemApp>(accounts, programs),
          std::make_shared<CursorSystemApp>(accounts, programs),
          std::make_shared<HermesSystemApp>(accounts, programs)};
}

}  // namespace tovix::apps::testing
