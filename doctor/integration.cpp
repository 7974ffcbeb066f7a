#include "doctor/integration.h"

namespace tovix::doctor {
namespace {

struct IntegrationInfo {
  std::string_view raw;
  std::string_view display;
  std::optional<std::string_view> flag;
  // The agent id of the hook entries; empty for plug-ins.
  std::string_view agentId;
};

const IntegrationInfo& info(Integration integration) {
  static const std::array<IntegrationInfo, 7> table = {{
      {"claude-code", "Claude Code", "integration.claude-code.hooksDisabled", "claude-code"},
      // Codex's app is "codex" while its hooks and flag use "codex-cli".
      {"codex", "Codex", "integration.codex-cli.hooksDisabled", "codex-cli"},
      {"cursor", "Cursor", "integration.cursor.hooksDisabled", "cursor"},
      {"kimi-code", "Kimi Code", "integration.kimi-code.hooksDisabled", "kimi-code"},
      {"grok-build", "Grok Build", "integration.grok-build.hooksDisabled", "grok-build"},
      {"hermes", "Hermes", std::nullopt, ""},
      {"opencode", "OpenCode", "openCodePluginExplicitlyDisabled", ""},
  }};
  return table[static_cast<std::size_t>(integration)];
}

}  // namespace

std::string_view rawValue(Integration integration) { return info(integration).raw; }

std::optional<Integration> integrationFromRawValue(std::string_view text) {
  for (auto integration : kAllIntegrations)
    if (rawValue(integration) == text) return integration;
  return std::nullopt;
}

std::string_view displayName(Integration integration) { return info(integration).display; }

std::optional<std::string_view> disconnectedFlagKey(Integration integration) { return info(integration).flag; }

std::optional<HookAgent> deliveryAgent(Integration integration) {
  const auto& entry = info(integration);
  if (entry.agentId.empty()) return std::nullopt;
  return HookAgent{.id = std::string(entry.agentId),
                   .displayName = std::string(entry.display),
                   .extraArgs = {"--source", std::string(entry.agentId)}};
}

}  // namespace tovix::doctor
