#include "mascot/behavior/control_source.h"

#include "agents/agent_source.h"
#include "platform/text.h"

namespace tovix::mascot {

ControlSource::ControlSource(std::optional<std::string_view> raw, std::string_view fallback) {
  const auto trimmed = raw ? platform::trimWhitespaceAndNewlines(*raw) : std::string_view{};
  value_ = std::string(trimmed.empty() ? fallback : trimmed);
}

bool ControlSource::isCodexAgent() const {
  return agents::agentSourceFromRawSource(value_) == agents::AgentSource::codex;
}

}  // namespace tovix::mascot
