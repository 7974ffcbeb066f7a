#include "control/notifications/notification_message.h"

namespace tovix::control {

std::string_view rawValue(NotificationKind kind) { return kind == NotificationKind::request ? "permission" : "passive"; }

std::string_view rawValue(NotificationPriority priority) {
  switch (priority) {
    case NotificationPriority::low: return "low";
    case NotificationPriority::normal: return "normal";
    case NotificationPriority::high: return "high";
    case NotificationPriority::urgent: return "urgent";
  }
  return "normal";
}

std::string_view rawValue(ResolutionOutcome outcome) {
  switch (outcome) {
    case ResolutionOutcome::pending: return "pending";
    case ResolutionOutcome::allowed: return "allowed";
    case ResolutionOutcome::denied: return "denied";
    case ResolutionOutcome::expired: return "expired";
    case ResolutionOutcome::unknown: return "unknown";
  }
  return "unknown";
}

bool NotificationMessage::isPending(platform::Date now) const {
  return resolution == ResolutionOutcome::pending && !archivedAt && (!snoozedUntil || *snoozedUntil <= now);
}

}  // namespace tovix::control
