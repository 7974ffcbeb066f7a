#include "app/menu_bar_panel_context_from_store.h"

namespace tovix::app {

std::optional<MenuBarPanelContext> menuBarPanelContextFromStore(store::AppStore& store,
                                                                MenuBarPanelContext::Shell shell) {
  auto* control = store.control();
  if (!control) return std::nullopt;
  return MenuBarPanelContext{
      .notificationCenter = control->notificationCenterSurface(),
      .router = control->interactionActionRouter(),
      .activeSessionSummaries = [&store] { return store.focus().sessionSurface().activeSessionSummaries(); },
      .track =
          [&store](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
            store.analytics().track(event, properties);
          },
      .shell = std::move(shell)};
}

}  // namespace tovix::app
