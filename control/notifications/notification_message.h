#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "agents/agent_source.h"
#include "control/notifications/notification_category.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

// A toast, or a request that waits for the user's answer.
enum class NotificationKind : std::uint8_t { toast, request };
// The stored text: "passive" for a toast, "permission" for a request.
std::string_view rawValue(NotificationKind kind);
// Exactly "passive" or "permission".
std::optional<NotificationKind> notificationKindFromRawValue(std::string_view text);
// How a stored row's kind reads: "permission", "elicitation" and "question"
// are requests, every other text a toast.
NotificationKind notificationKindFromStoredText(std::string_view text);

enum class NotificationPriority : std::uint8_t { low, normal, high, urgent };
std::string_view rawValue(NotificationPriority priority);
std::optional<NotificationPriority> notificationPriorityFromRawValue(std::string_view text);

// How a request ended; pending while it waits.
enum class ResolutionOutcome : std::uint8_t { pending, allowed, denied, expired, unknown };
std::string_view rawValue(ResolutionOutcome outcome);
std::optional<ResolutionOutcome> resolutionOutcomeFromRawValue(std::string_view text);

// One notification row: a toast kept as history, or a request from an agent
// with its resolution. `payload` holds the UTF-8 JSON of the record that
// `payloadType` names; decodePayload (notification_payloads.h) reads it.
struct NotificationMessage {
  platform::Uuid id;
  NotificationKind kind = NotificationKind::toast;
  NotificationCategory category = NotificationCategory::system;
  NotificationPriority priority = NotificationPriority::normal;
  agents::AgentSource source = agents::AgentSource::unknown;
  std::string sourceId;
  std::string title;
  std::optional<std::string> body;
  platform::Date createdAt = 0;
  bool isRead = false;
  std::optional<platform::Date> readAt;
  ResolutionOutcome resolution = ResolutionOutcome::pending;
  std::optional<platform::Date> resolvedAt;
  std::optional<platform::Date> snoozedUntil;
  std::optional<platform::Date> archivedAt;
  bool isActive = false;
  std::string payloadType;
  std::optional<std::string> payload;

  // Still waiting: unresolved, not archived, and not snoozed past `now`.
  bool isPending(platform::Date now) const;

  bool operator==(const NotificationMessage&) const = default;
};

}  // namespace tovix::control
