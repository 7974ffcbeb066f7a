#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "agents/installers/hook_check.h"
#include "platform/clock.h"
#include "server/local_server.h"

namespace tovix::doctor {

using ServerState = server::LocalServer::LifecycleState;

// How the health request ended.
enum class HealthOutcome { noAnswer, ok, errorAnswer };

// The newest notice shown, as the last-notice row needs it.
struct LatestNotice {
  platform::Date createdAt = 0;
  std::string category;
};

// Row "server_running".
agents::HookCheck checkServerRunning(ServerState state, std::uint16_t port);
// Row "port_match"; `portFileText` is the port file's content, none when it
// is missing or unreadable.
agents::HookCheck checkPortFile(const std::optional<std::string>& portFileText, ServerState state, std::uint16_t port);
// Row "health_check".
agents::HookCheck healthCheckRow(HealthOutcome outcome, std::uint16_t port);
// Row "last_event".
agents::HookCheck checkLastEvent(std::int64_t totalCount, const std::optional<LatestNotice>& newest,
                                 platform::Date now);

}  // namespace tovix::doctor
