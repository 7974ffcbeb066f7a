#include "app/main/desktop_shell.h"

#include <QApplication>
#include <QCoreApplication>

#include "account/auth_service.h"
#include "agents/sessions/session_store.h"
#include "app/desktop_account_context_from_store.h"
#include "app/desktop_app_context_from_store.h"
#include "app/hotkeys/global_hotkey_manager.h"
#include "app/menu_bar_panel_context_from_store.h"
#include "apps/runtime/app_runtime_manager.h"
#include "control/store/notification_store.h"
#include "control/surface/control_focus_surface.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_message.h"
#include "platform/thread_pool.h"
#include "store/connection_doctor_view_services.h"
#include "store/focus_services.h"
#include "ui/views.h"

namespace tovix::app {
namespace {

// Brings the program's shown windows above the others.
void raiseShownWindows() {
  for (auto* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    window->raise();
    window->activateWindow();
  }
}

// The tray's part of the running store.
MenuBarTray::Store trayStore(store::AppStore& store) {
  return {.panelContext =
              [&store](MenuBarPanelContext::Shell shell) {
                return menuBarPanelContextFromStore(store, std::move(shell));
              },
          .noticesChanged = store.notificationStore().changed,
          .sessionsChanged = store.sessions().sessionsChanged(),
          .notifications = store.notifications(),
          .currentResponseOrigin = store.currentResponseOrigin(),
          .focusSession =
              [&store](const std::string& id, control::AgentJumpSurface surface) {
                store.controlFocusSurface().focusSession(id, surface);
              },
          .ingestionStatus =
              [&store] {
                const auto status = store.assistantEventIngestionStatus();
                return MenuBarPanelContext::IngestionStatus{status.isReceiving, status.label};
              },
          .toggleMascotOverlay = [&store](overlay::OverlayManager& overlay,
                                          const std::string& source) { store.toggleMascotOverlay(overlay, source); }};
}

}  // namespace

DesktopShell::DesktopShell(Inputs inputs)
    : in_(std::move(inputs)), notificationBus_(in_.loop, in_.sessionBusAddress, "Tovix") {
  auto& store = in_.store;
  overlay_ = overlay::MascotOverlayOwner::make(
      {.appDefaults = store.appDefaults(), .accountUserId = [&store] { return store.auth().userId(); }});
  desktopApp_.emplace(TovixDesktopApp::Dependencies{
      .store = desktopAppContextFromStore(store),
      .overlay = *overlay_,
      .background = platform::ThreadPool::background(),
      .links = store.focus().linkLauncher(),
      .account = desktopAccountContextFromStore(store, in_.loop, platform::SystemClock::shared()),
      .showDashboard = [this] { delegate_->showDashboard(std::nullopt); }});
  desktopApp_->startApplicationRuntimeIfNeeded();
  buildDashboard();
  buildDelegate();
  // The program posts no notices of its own; a click on one brings its
  // windows forward and does nothing more.
  notificationService_.emplace(in_.loop, raiseShownWindows);
  systemNotifications_.emplace(notificationBus_, *notificationService_);
  buildTrayAndDoctor();
  buildLinks();
}

DesktopShell::~DesktopShell() { in_.store.hotkeyManager().setDashboardWindowControl(nullptr); }

void DesktopShell::buildDashboard() {
  if (!in_.onDisplay) return;
  ui::Environment environment;
  environment.set(dashboard::windowExecutor, static_cast<platform::Executor*>(&in_.loop));
  dashboardWindow_.emplace(
      in_.loop, in_.renderer,
      [app = &*desktopApp_] { return dashboard::windowMessage(ui::ZStack({}), app->pendingMessageDialog()); },
      std::move(environment));
  dashboardWindow_->window().watch(desktopApp_->changed());
}

void DesktopShell::buildDelegate() {
  auto& store = in_.store;
  DashboardWindowHost& dashboard =
      dashboardWindow_ ? static_cast<DashboardWindowHost&>(*dashboardWindow_) : noDashboard_;
  delegate_.emplace(AppDelegate::Dependencies{.main = in_.loop,
                                              .analytics = store.analytics(),
                                              .breadcrumbs = store.breadcrumbs(),
                                              .notifications = store.notifications(),
                                              .dashboard = dashboard});
  dashboardControl_.emplace(dashboard, *delegate_);
  store.hotkeyManager().setDashboardWindowControl(&*dashboardControl_);
  store.setDashboardFocus([&dashboard] { return dashboard.isVisible(); });
  delegate_->applicationDidFinishLaunching();
}

void DesktopShell::buildTrayAndDoctor() {
  if (!in_.onDisplay) return;
  auto& store = in_.store;
  tray_ = MenuBarTray::make({.loop = in_.loop,
                             .renderer = in_.renderer,
                             .images = in_.images,
                             .clock = platform::SystemClock::shared(),
                             .pointerIntents = in_.desktop.pointerIntents(),
                             .store = trayStore(store),
                             .overlay = *overlay_,
                             .delegate = *delegate_,
                             .quit = [] { QCoreApplication::quit(); }});
  tray_->show();
  doctorWindow_.emplace(in_.loop, in_.renderer, store.notifications(),
                        [&store, &loop = in_.loop, &desktop = in_.desktop] {
                          return store::connectionDoctorViewServices(store, loop, desktop.clipboard());
                        });
}

void DesktopShell::buildLinks() {
  auto& store = in_.store;
  linkActions_.emplace(
      store.notifications(), [this] { delegate_->showDashboard(diagnostics::WindowEntrypoint::deepLink); },
      [this, &loop = in_.loop](std::string url) {
        platform::spawn(loop, desktopApp_->account().handleAuthCallback(std::move(url)));
      });
  links_.emplace(*linkActions_, platform::SystemClock::shared(),
                 store.appDefaults().string(DesktopAuthorizationDeepLink::kCodePrefixKey).value_or(""));
  links_->listen(store.notifications(), in_.loop);
}

void DesktopShell::handOver(const std::vector<std::string>& links) {
  if (links.empty()) {
    delegate_->applicationShouldHandleReopen();
  } else {
    links_->open(links);
  }
}

}  // namespace tovix::app
