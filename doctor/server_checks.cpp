#include "doctor/server_checks.h"

#include <charconv>

#include "doctor/age_text.h"
#include "platform/text.h"

namespace tovix::doctor {
namespace {

std::optional<std::uint16_t> parsePort(std::string_view text) {
  std::uint16_t value = 0;
  const auto* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
  return value;
}

}  // namespace

agents::HookCheck checkServerRunning(ServerState state, std::uint16_t port) {
  agents::HookCheck row{.id = "server_running", .name = "Tovix is listening", .canAutoFix = true};
  if (state == ServerState::running) {
    row.message = "Ready for your agents (port " + std::to_string(port) + ")";
  } else {
    row.status = agents::HookCheck::Status::error;
    row.message = "Not listening. Repair starts it again.";
  }
  return row;
}

agents::HookCheck checkPortFile(const std::optional<std::string>& portFileText, ServerState state, std::uint16_t port) {
  agents::HookCheck row{.id = "port_match", .name = "Agents can find Tovix", .canAutoFix = true};
  const auto filePort = portFileText ? parsePort(platform::trimWhitespaceAndNewlines(*portFileText)) : std::nullopt;
  const auto serverPort = std::to_string(port);
  if (!filePort) {
    row.status = agents::HookCheck::Status::error;
    row.message = "Agents do not know where to reach Tovix (port " + serverPort + "). Repair fixes it.";
  } else if (state != ServerState::running) {
    row.status = agents::HookCheck::Status::warning;
    row.message = "Agents look for Tovix on port " + std::to_string(*filePort) + ", but Tovix is not listening";
  } else if (*filePort == port) {
    row.message = "Agents and Tovix agree on port " + serverPort;
  } else {
    row.status = agents::HookCheck::Status::error;
    row.message =
        "Agents look on port " + std::to_string(*filePort) + ", Tovix is on " + serverPort + ". Repair fixes it.";
  }
  return row;
}

agents::HookCheck healthCheckRow(HealthOutcome outcome, std::uint16_t port) {
  agents::HookCheck row{.id = "health_check", .name = "Tovix answers", .canAutoFix = false};
  switch (outcome) {
    case HealthOutcome::ok:
      row.message = "Answers on port " + std::to_string(port);
      break;
    case HealthOutcome::noAnswer:
      row.status = agents::HookCheck::Status::error;
      row.message = "No answer on port " + std::to_string(port);
      break;
    case HealthOutcome::errorAnswer:
      row.status = agents::HookCheck::Status::error;
      row.message = "Answered with an error";
      break;
  }
  return row;
}

agents::HookCheck checkLastEvent(std::int64_t totalCount, const std::optional<LatestNotice>& newest,
                                 platform::Date now) {
  agents::HookCheck row{.id = "last_event", .name = "Last notice shown", .canAutoFix = false};
  if (!newest) {
    row.status = agents::HookCheck::Status::warning;
    row.message = "No notice shown yet";
    return row;
  }
  const double age = now - newest->createdAt;
  using Status = agents::HookCheck::Status;
  row.status = age < 300 ? Status::ok : age < 3600 ? Status::warning : Status::error;
  row.message = newest->category + ", " + formatAge(age) + " (" + std::to_string(totalCount) + " in all)";
  return row;
}

}  // namespace tovix::doctor
