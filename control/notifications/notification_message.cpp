#include "control/notifications/notification_message.h"

#include "platform/enum_names.h"

namespace tovix::control {

namespace {

constexpr auto kNotificationKindNames = platform::enumNames<NotificationKind>({
    {NotificationKind::toast, "passive"},
    {NotificationKind::request, "permission"},
});

constexpr auto kPriorityNames = platform::enumNames<NotificationPriority>({
    {NotificationPriority::low, "low"},
    {NotificationPriority::normal, "normal"},
    {NotificationPriority::high, "high"},
    {NotificationPriority::urgent, "urgent"},
});

constexpr auto kOutcomeNames = platform::enumNames<ResolutionOutcome>({
    {ResolutionOutcome::pending, "pending"},
    {ResolutionOutcome::allowed, "allowed"},
    {ResolutionOutcome::denied, "denied"},
    {ResolutionOutcome::expired, "expired"},
    {ResolutionOutcome::unknown, "unknown"},
});

}  // namespace

std::string_view rawValue(NotificationKind kind) { return kNotificationKindNames.name(kind); }

std::optional<NotificationKind> notificationKindFromRawValue(std::string_view text) {
  return kNotificationKindNames.parse(text);
}

NotificationKind notificationKindFromStoredText(std::string_view text) {
  const bool request = text == "permission" || text == "elicitation" || text == "question";
  return request ? NotificationKind::request : NotificationKind::toast;
}

std::string_view rawValue(NotificationPriority priority) { return kPriorityNames.name(priority); }

std::optional<NotificationPriority> notificationPriorityFromRawValue(std::string_view text) {
  return kPriorityNames.parse(text);
}

std::string_view rawValue(ResolutionOutcome outcome) { return kOutcomeNames.name(outcome); }

std::optional<ResolutionOutcome> resolutionOutcomeFromRawValue(std::string_view text) {
  return kOutcomeNames.parse(text);
}

bool NotificationMessage::isPending(platform::Date now) const {
  return resolution == ResolutionOutcome::pending && !archivedAt && (!snoozedUntil || *snoozedUntil <= now);
}

}  // namespace tovix::control
