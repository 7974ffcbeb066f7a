#include "app/menu_bar_panel_actions.h"

namespace tovix::app {

namespace {

// Puts the previous response origin back however the answer ends.
class ResponseOriginScope {
 public:
  ResponseOriginScope(std::optional<MenuBarPanelContext::ResponseOrigin>& slot,
                      MenuBarPanelContext::ResponseOrigin origin)
      : slot_(slot), previous_(slot) {
    slot_ = origin;
  }
  ~ResponseOriginScope() { slot_ = previous_; }
  ResponseOriginScope(const ResponseOriginScope&) = delete;
  ResponseOriginScope& operator=(const ResponseOriginScope&) = delete;

 private:
  std::optional<MenuBarPanelContext::ResponseOrigin>& slot_;
  std::optional<MenuBarPanelContext::ResponseOrigin> previous_;
};

}  // namespace

void MenuBarPanelActions::decide(control::PermissionDecision decision, const control::NotificationMessage& message) {
  using Origin = MenuBarPanelContext::ResponseOrigin;
  const bool isShortcut = context_.shell.isShortcutRunning && context_.shell.isShortcutRunning();
  const ResponseOriginScope scope(context_.shell.currentResponseOrigin,
                                  Origin{.surface = Origin::Surface::menuBar, .isShortcut = isShortcut});
  context_.router.decide(message.id, decision, false);
}

void MenuBarPanelActions::markAllAsRead() {
  const std::int64_t unread = context_.notificationCenter.snapshot().unread;
  context_.notificationCenter.markAllAsRead();
  context_.track(diagnostics::AnalyticsEvent::notificationActionClicked,
                 {{"action", "mark_all_read"}, {"surface", kSurface}, {"unread_count", unread}});
}

void MenuBarPanelActions::openRecent(const control::NotificationMessage& message) {
  context_.notificationCenter.markAsRead(message.id);
  const bool opensTerminal = context_.notificationCenter.canOpenTerminal(message.id);
  context_.track(diagnostics::AnalyticsEvent::notificationOpened,
                 openedProperties(analyticsProperties(message), opensTerminal));
  if (opensTerminal) {
    context_.notificationCenter.openTerminal(message.id);
  } else {
    context_.shell.showDashboard(diagnostics::WindowEntrypoint::notification);
  }
}

void MenuBarPanelActions::openTerminal(const control::NotificationMessage& message) {
  const bool focused = context_.notificationCenter.openTerminal(message.id);
  context_.track(diagnostics::AnalyticsEvent::notificationActionClicked,
                 context_.shell.requestActionProperties("open_terminal", message.id, focused));
}

void MenuBarPanelActions::focusSession(const std::string& sessionId) {
  context_.shell.focusSession(sessionId, control::AgentJumpSurface::menuBar);
}

void MenuBarPanelActions::showDashboard() { context_.shell.showDashboard(diagnostics::WindowEntrypoint::menuBar); }

void MenuBarPanelActions::installUpdate() { context_.shell.installUpdate(kSurface); }

diagnostics::AnalyticsProperties MenuBarPanelActions::analyticsProperties(
    const control::NotificationMessage& message) const {
  return {{"notification_kind", std::string(control::rawValue(message.kind))},
          {"category", std::string(control::rawValue(message.category))},
          {"source_id", message.sourceId},
          {"payload_type", message.payloadType},
          {"is_active_request", message.isPending(context_.shell.clock.now())},
          {"surface", kSurface}};
}

diagnostics::AnalyticsProperties MenuBarPanelActions::openedProperties(diagnostics::AnalyticsProperties properties,
                                                                       bool opensTerminal) {
  properties["destination"] = opensTerminal ? "terminal" : "window";
  return properties;
}

}  // namespace tovix::app
