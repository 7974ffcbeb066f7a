#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/menu_bar_panel_context.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/surface/testing/action_router_fixture.h"

namespace tovix::app::testing {

// A menu-bar panel over a real inbox and action router, with the shell's side recorded: what the buttons asked of
// the program in `calls` and the analytics in `events`.
class MenuBarPanelFixture : public control::testing::ActionRouterFixture {
 protected:
  using Event = std::pair<diagnostics::AnalyticsEvent, diagnostics::AnalyticsProperties>;

  // A waiting request; `terminalFallback` for an agent that answers in its own terminal.
  platform::Uuid addRequest(const std::string& command, bool terminalFallback = false) {
    const auto capability = terminalFallback ? control::ResponseCapability::openTerminal
                                             : control::ResponseCapability::permissionResponse;
    transports.push_back(std::make_shared<control::testing::FakeResponseTransport>(
        control::ResponseCapabilities{capability}));
    const auto id = add(control::testing::bashRequest("t" + std::to_string(transports.size()), command),
                        transports.back());
    loop.advance(1);
    return id;
  }
  // A notification of the history, made now.
  control::NotificationMessage addHistory(std::string title, bool isRead = false,
                                          std::optional<std::string> body = std::nullopt) {
    control::NotificationMessage row{.id = platform::Uuid::random(), .kind = control::NotificationKind::toast,
                                     .title = std::move(title), .body = std::move(body),
                                     .createdAt = loop.clock().now(), .isRead = isRead,
                                     .resolution = control::ResolutionOutcome::allowed};
    row.sourceId = "claude_code";
    row.payloadType = "toast";
    store->save(row);
    store->reload();
    loop.advance(1);
    return row;
  }

  control::NotificationCenterSurface center{*store, *store, router};
  std::vector<std::shared_ptr<control::testing::FakeResponseTransport>> transports;
  std::optional<MenuBarPanelContext::ResponseOrigin> origin;
  bool shortcutRunning = false;
  std::vector<focus::ControlSessionSurface::ActiveSessionSummary> sessionSummaries;
  MenuBarPanelContext::IngestionStatus ingestion{true, "Receiving agent events"};
  bool overlayOn = true;
  std::optional<std::string> updateVersion;
  std::vector<std::string> calls;
  std::vector<Event> events;
  TimeFormatting formatting{loop.clock(), "UTC", "en_US"};
  MenuBarPanelContext context{
      .notificationCenter = center,
      .router = router,
      .activeSessionSummaries = [this] { return sessionSummaries; },
      .track = [this](diagnostics::AnalyticsEvent event,
                      const diagnostics::AnalyticsProperties& properties) { events.emplace_back(event, properties); },
      .shell = {
          .currentResponseOrigin = origin,
          .isShortcutRunning = [this] { return shortcutRunning; },
          .focusSession =
              [this](const std::string& id, control::AgentJumpSurface surface) {
                calls.push_back("focus " + id + " " + std::string(control::analyticsValue(surface)));
              },
          .ingestionStatus = [this] { return ingestion; },
          .isOverlayEnabled = [this] { return overlayOn; },
          .toggleMascotOverlay = [this] { calls.push_back("toggle mascot"); },
          .availableUpdateVersion = [this] { return updateVersion; },
          .installUpdate = [this](const std::string& surface) { calls.push_back("update " + surface); },
          .showDashboard =
              [this](diagnostics::WindowEntrypoint entrypoint) {
                calls.push_back("dashboard " + std::string(diagnostics::rawValue(entrypoint)));
              },
          .openConnectionDoctor = [this] { calls.push_back("doctor"); },
          .quit = [this] { calls.push_back("quit"); },
          .requestActionProperties =
              [](const std::string& action, const platform::Uuid&, bool focused) {
                return diagnostics::AnalyticsProperties{{"action", action}, {"focused", focused}};
              },
          .clock = loop.clock(),
          .timeFormatting = formatting,
          .logoImage = std::nullopt}};
};

}  // namespace tovix::app::testing
