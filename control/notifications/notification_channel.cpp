#include "control/notifications/notification_channel.h"

#include "control/notifications/notification_payloads.h"
#include "mascot/behavior/control_source.h"

namespace tovix::control {

namespace {

constexpr const char* kInternalSource = "internal";

}  // namespace

NotificationChannel::NotificationChannel(std::weak_ptr<NotificationChannelBackend> backend,
                                         const platform::Clock& clock)
    : backend_(std::move(backend)), clock_(clock) {}

platform::Uuid NotificationChannel::showToast(const ToastRequest& request) const {
  NotificationMessage row;
  if (request.payloadType && request.payload) {
    row.payloadType = *request.payloadType;
    row.payload = request.payload;
  } else {
    row.payloadType = PayloadType::kToast;
    // The payload keeps the poster's id exactly as given.
    row.payload = encodePayload(ToastPayload{
        .pluginId = request.pluginId.value_or(kInternalSource), .title = request.title, .body = request.body});
  }
  row.sourceId = mascot::ControlSource(request.pluginId, kInternalSource).value();
  row.id = platform::Uuid::random();
  row.kind = NotificationKind::toast;
  row.category = request.category;
  row.priority = NotificationPriority::normal;
  row.source = agents::agentSourceFromRawSource(row.sourceId);
  row.title = request.title;
  row.body = request.body;
  row.createdAt = clock_.now();
  row.isRead = true;
  row.readAt = clock_.now();
  row.resolution = ResolutionOutcome::allowed;
  row.resolvedAt = clock_.now();
  row.isActive = false;

  const auto backend = backend_.lock();
  if (!backend) return row.id;
  backend->persistToastNotification({.message = row,
                                     .sessionId = request.sessionId,
                                     .duration = request.duration,
                                     .dedupeKey = request.dedupeKey,
                                     .lifecycleIdentity = request.lifecycleIdentity});
  return row.id;
}

}  // namespace tovix::control
