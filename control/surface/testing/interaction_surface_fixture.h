#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/arbitration/app_control_state_channel.h"
#include "control/interactions/plugin_ask_interaction.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/surface/control_interaction_surface.h"
#include "control/surface/testing/action_router_fixture.h"
#include "diagnostics/testing/recording_timeline.h"

namespace tovix::control::testing {

// The interaction surface over a real notification store on a temporary
// database and the real action router, with the apps' attention channel.
class InteractionSurfaceFixture : public ActionRouterFixture {
 protected:
  InteractionSurfaceFixture() { router.setShownRequests(surface); }

  // Opens an agent request from `source` whose reply channel takes an allow
  // or deny unless told otherwise.
  platform::Uuid addRequest(InteractionRequest request, std::string source = "claude-code",
                            ResponseCapabilities capabilities = {ResponseCapability::permissionResponse}) {
    request.source = std::move(source);
    transports.push_back(std::make_shared<FakeResponseTransport>(std::move(capabilities)));
    return add(request, transports.back());
  }
  platform::Uuid addBash(std::string source = "claude-code") {
    const auto n = std::to_string(++toolUses);
    return addRequest(bashRequest("t" + n, "cmd" + n), std::move(source));
  }

  // An open plugin ask of `pluginId`, received at `receivedAt`.
  platform::Uuid addAsk(platform::Date receivedAt, std::string pluginId = "deploy") {
    const auto id = platform::Uuid::random();
    store->activeInteractions().insertAsk(
        {.id = id,
         .pluginId = pluginId,
         .transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::namedChoice}),
         .receivedAt = receivedAt,
         .payload = {.pluginId = pluginId, .title = "Ship it?", .options = {{"Yes"}, {"No"}}},
         .message = {.id = id, .kind = NotificationKind::request, .sourceId = pluginId, .title = "ask",
                     .isActive = true}});
    return id;
  }

  platform::Uuid addToast(NotificationPriority priority, std::optional<std::string> sessionId = std::nullopt,
                          std::optional<std::string> presentationId = std::nullopt,
                          std::string source = "claude-code") {
    const auto id = platform::Uuid::random();
    ToastNotificationDelivery delivery{.message = {.id = id, .priority = priority, .sourceId = std::move(source)},
                                       .sessionId = std::move(sessionId),
                                       .duration = 600};
    if (presentationId) {
      delivery.lifecycleIdentity = {apps::TovixSurfaceIdentity::slot("app", "toast"), *presentationId};
    }
    store->persistToastNotification(delivery);
    loop.advance(1);  // the next toast starts later
    return id;
  }

  void focusApp(const std::string& appId) {
    attention.set({.appId = appId, .attentionMode = AppAttentionMode::focused, .attentionPriority = 50});
  }

  template <class Cards>
  static std::vector<platform::Uuid> ids(const Cards& cards) {
    std::vector<platform::Uuid> result;
    for (const auto& card : cards) result.push_back(card.id);
    return result;
  }

  diagnostics::testing::RecordingTimeline timeline;
  AppControlStateChannel attention;
  std::shared_ptr<ControlInteractionSurface> surface = ControlInteractionSurface::create(
      {store, std::make_shared<ControlResponseRouter>(store->sharedInteractionResolutionChannel(), store), nullptr},
      router, store->interactionLifecycleEvents(), {store->notificationChannel(), store->interactionChannel()},
      attention, loop.clock());
  std::vector<std::shared_ptr<FakeResponseTransport>> transports;
  int toolUses = 0;
};

}  // namespace tovix::control::testing
