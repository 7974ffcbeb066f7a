#include "app/menu_bar_panel_context_from_store.h"

#include "control/surface/notification_control_composition.h"
#include "diagnostics/analytics_service.h"
#include "store/focus_services.h"

namespace tovix::app {

MenuBarPanelContext menuBarPanelContextFromStore(store::AppStore& store, MenuBarPanelContext::Shell shell) {
  auto& control = store.control();
  return MenuBarPanelContext{
      .notificationCenter = control.notificationCenterSurface(),
      .router = control.interactionActionRouter(),
      .activeSessionSummaries = [&store] { return store.focus().sessionSurface().activeSessionSummaries(); },
      .track =
          [&store](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
            store.analytics().track(event, properties);
          },
      .shell = std::move(shell)};
}

}  // namespace tovix::app
