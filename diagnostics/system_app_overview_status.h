#pragma once

#include <string_view>

namespace tovix::diagnostics {

// How a built-in app stands with its agent, as the apps' overview pages show
// it.
enum class SystemAppOverviewStatus { connected, ready, disconnected, unavailable };

// "connected", "ready", "disconnected", "unavailable".
std::string_view statusName(SystemAppOverviewStatus status);

}  // namespace tovix::diagnostics
