#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::doctor {

// The agent integrations the doctor looks at, in the order their rows come.
// Raw values are the identifiers of the agents' built-in apps.
enum class Integration { claudeCode, codex, cursor, kimiCode, grokBuild, hermes, openCode };

inline constexpr std::array<Integration, 7> kAllIntegrations = {
    Integration::claudeCode, Integration::codex,  Integration::cursor,  Integration::kimiCode,
    Integration::grokBuild,  Integration::hermes, Integration::openCode};

std::string_view rawValue(Integration integration);
std::optional<Integration> integrationFromRawValue(std::string_view text);
std::string_view displayName(Integration integration);

// The user-default flag through which the user disconnected the integration;
// none for Hermes, which cannot be disconnected.
std::optional<std::string_view> disconnectedFlagKey(Integration integration);

// A hook agent as its hook entries run the hook program.
struct HookAgent {
  std::string id;
  std::string displayName;
  std::vector<std::string> extraArgs;
};

// The agent whose hook road the delivery test drives; none for the plug-in
// integrations.
std::optional<HookAgent> deliveryAgent(Integration integration);

}  // namespace tovix::doctor
