#include "dashboard/agent_pages/diagnostic_entry_match.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tovix::agents {

bool diagnosticEntryMatches(const doctor::HookDiagnostics::Entry& entry, AgentSource source) {
  std::string text = entry.assistantClientKind.value_or("") + " " + entry.source.value_or("");
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto holds = [&](const char* word) { return text.find(word) != std::string::npos; };
  switch (source) {
    case AgentSource::openCode:
      return holds("opencode") || holds("open-code");
    case AgentSource::hermes:
      return holds("hermes");
    default:
      return false;
  }
}

}  // namespace tovix::agents
