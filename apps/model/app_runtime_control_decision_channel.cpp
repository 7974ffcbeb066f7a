#include "apps/model/app_runtime_control_decision_channel.h"

#include "platform/json_text.h"

namespace tovix::apps {

AppRuntimeControlDecisionChannel::AppRuntimeControlDecisionChannel(
    control::ControlNotificationSurface notificationSurface, MascotContext mascot)
    : notificationSurface_(notificationSurface), mascot_(std::move(mascot)) {}

ControlDeliveryResult AppRuntimeControlDecisionChannel::deliver(const agents::ControlDecision& decision) const {
  ControlDeliveryResult result;
  if (decision.toast) {
    showToast(*decision.toast);
    result.toastDelivered = true;
  }

  if (!decision.mascotInputs.empty() || !decision.clearInputIds.empty()) {
    mascot_.transactMascotInputs([&decision](mascot::MascotInputTransaction& transaction) {
      transaction.clearIds.insert(transaction.clearIds.end(), decision.clearInputIds.begin(),
                                  decision.clearInputIds.end());
      for (auto input : decision.mascotInputs) {
        if (transaction.source) {
          input.source = *transaction.source;
          input.appId = transaction.source;
        }
        transaction.requestedInputs.push_back(std::move(input));
      }
    });
    result.mascotInputsDelivered = true;
  }

  for (const auto& placement : decision.placements) mascot_.place(placement.preference, placement.animated);
  result.placementsDelivered = !decision.placements.empty();
  return result;
}

void AppRuntimeControlDecisionChannel::showToast(const agents::AgentLifecycleToast& toast) const {
  control::NotificationChannel::ToastRequest request{.title = toast.title,
                                                     .body = toast.body,
                                                     .category = toast.category,
                                                     .pluginId = toast.source,
                                                     .sessionId = toast.sessionId,
                                                     .duration = toast.duration};
  if (toast.accountBadge) {
    request.payloadType = "agent.account-badge";
    request.payload = platform::compactText(
        nlohmann::ordered_json{{"label", toast.accountBadge->label}, {"colorName", toast.accountBadge->colorName}});
  }
  notificationSurface_.notificationChannel.showToast(request);
}

}  // namespace tovix::apps
