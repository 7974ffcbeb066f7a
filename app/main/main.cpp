#include <QApplication>
#include <QSocketNotifier>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/app_store.h"
#include "store/connection_doctor_view_services.h"
#include "account/auth_service.h"
#include "app/hotkeys/global_hotkey_manager.h"
#include "app/app_delegate.h"
#include "app/deep_link_router.h"
#include "app/delegate_dashboard_control.h"
#include "app/main/desktop_surroundings.h"
#include "app/main/menu_bar_tray.h"
#include "app/main/qt_dashboard_window.h"
#include "app/tovix_desktop_app.h"
#include "overlay/manager/mascot_overlay_owner.h"
#include "app/no_dashboard_window.h"
#include "app/main/shell_deep_link_actions.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_message.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/thread_pool.h"
#include "ui/qt/font_library.h"
#include "ui/qt/image_library.h"
#include "ui/qt/desktop_motion.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_panel_window_factory.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/view_renderer.h"
#include "ui/qt/view_window.h"
#include "ui/views.h"

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool hasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

std::map<std::string, std::string> processEnvironment() {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos)
      environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return environment;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tovix;
  app::TerminationSignals signals;
  const bool onDisplay = hasDisplay();
  // Without a display the program still runs everything but its windows.
  if (!onDisplay) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  // Closing the dashboard leaves the tray entry and the mascot running.
  QApplication::setQuitOnLastWindowClosed(false);
  ui::QtExecutor loop;
  QSocketNotifier signalNotifier(signals.fd(), QSocketNotifier::Read);
  QObject::connect(&signalNotifier, &QSocketNotifier::activated, [&signals] {
    if (signals.takeArrived()) QCoreApplication::exit(0);
  });

  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  ui::FontLibrary fonts;
  fonts.addFolder(programFolder / "fonts");
  const ui::ImageLibrary images(programFolder / "resources");
  ui::ViewRenderer renderer(fonts, images);
  ui::QtPanelWindowFactory panels(loop, renderer, ui::desktopAsksForReducedMotion);

  const auto paths = platform::Paths::fromProcessEnvironment();
  const auto environment = processEnvironment();
  const auto variable = platform::Paths::lookupIn(environment);

  // One program per user: a later launch hands its links to the running one.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  app::DeepLinkRouter* router = nullptr;
  std::function<void()> reopen;
  auto instance = app::SingleInstance::claim(
      {.folder = app::SingleInstance::defaultFolder(variable, paths),
       .uid = ::getuid()},
      arguments, loop, [&router, &reopen](std::vector<std::string> links) {
        if (links.empty()) {
          if (reopen) reopen();
        } else if (router) {
          router->open(links);
        }
      });
  if (instance.role == app::SingleInstance::Role::secondary) {
    if (!instance.error) {
      platform::consoleLine("Tovix is already running; its links were handed to it");
      return 0;
    }
    platform::consoleLine("Tovix is already running but could not be reached: " + instance.error.message());
    return 1;
  }
  if (instance.error) platform::consoleLine("Running without the single-instance check: " + instance.error.message());

  const auto& clock = platform::SystemClock::shared();
  app::DesktopSurroundings desktop({.loop = loop,
                                    .paths = paths,
                                    .environment = environment,
                                    .programFolder = programFolder,
                                    .panels = panels,
                                    .onDisplay = onDisplay});
  store::AppStore store(desktop.surroundings());
  platform::consoleLine("Tovix started");
  const auto overlay = overlay::MascotOverlayOwner::make(
      {.appDefaults = store.appDefaults(), .accountUserId = [&store] { return store.auth().userId(); }});
  app::TovixDesktopApp desktopApp(
      {.store = store, .overlay = *overlay, .background = platform::ThreadPool::background()});
  desktopApp.startApplicationRuntimeIfNeeded();

  std::optional<app::QtDashboardWindow> dashboardWindow;
  app::NoDashboardWindow noDashboard;
  if (onDisplay) {
    ui::Environment environment;
    environment.set(dashboard::windowExecutor, static_cast<platform::Executor*>(&loop));
    dashboardWindow.emplace(
        loop, renderer,
        [&desktopApp] { return dashboard::windowMessage(ui::ZStack({}), desktopApp.pendingMessageDialog()); },
        std::move(environment));
    dashboardWindow->window().watch(desktopApp.changed());
  }
  app::DashboardWindowHost& dashboard =
      dashboardWindow ? static_cast<app::DashboardWindowHost&>(*dashboardWindow) : noDashboard;
  app::AppDelegate delegate({.main = loop,
                             .analytics = store.analytics(),
                             .breadcrumbs = store.breadcrumbs(),
                             .notifications = store.notifications(),
                             .dashboard = dashboard});
  app::DelegateDashboardControl dashboardControl(dashboard, delegate);
  store.hotkeyManager().setDashboardWindowControl(&dashboardControl);
  store.setDashboardFocus([&dashboard] { return dashboard.isVisible(); });
  delegate.applicationDidFinishLaunching();

  // The desktop's notification service. The program posts no notices of its
  // own; a click on one brings its windows forward and does nothing more.
  control::SdBusNotificationBus notificationBus(loop, variable("DBUS_SESSION_BUS_ADDRESS").value_or(""), "Tovix");
  control::NotificationService notificationService(loop, [] {
    for (auto* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      window->raise();
      window->activateWindow();
    }
  });
  control::SystemNotificationCenter systemNotifications(notificationBus, notificationService);

  std::unique_ptr<app::MenuBarTray> tray;
  if (onDisplay) {
    tray = app::MenuBarTray::make({.loop = loop,
                                   .renderer = renderer,
                                   .images = images,
                                   .clock = clock,
                                   .pointerIntents = desktop.pointerIntents(),
                                   .store = store,
                                   .overlay = *overlay,
                                   .delegate = delegate,
                                   .quit = [] { QCoreApplication::quit(); }});
    if (tray) tray->show();
  }
  std::optional<app::ConnectionDoctorWindow> doctorWindow;
  if (onDisplay)
    doctorWindow.emplace(loop, renderer, store.notifications(), [&store, &loop, &desktop] {
      return store::connectionDoctorViewServices(store, loop, desktop.clipboard());
    });

  app::ShellDeepLinkActions linkActions(store.notifications(), [&delegate] {
    delegate.showDashboard(diagnostics::WindowEntrypoint::deepLink);
  });
  app::DeepLinkRouter links(linkActions, clock,
                            store.appDefaults().string(app::DesktopAuthorizationDeepLink::kCodePrefixKey).value_or(""));
  links.listen(store.notifications(), loop);
  router = &links;
  reopen = [&delegate] { delegate.applicationShouldHandleReopen(); };
  if (!arguments.empty()) loop.post([&links, &arguments] { links.open(arguments); });

  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
  const int code = application.exec();
  // Work of the last moments reports back before the store stops, so what it
  // started (an account's storage being moved in) is not left half done.
  constexpr int kSettlingRounds = 3;
  for (int round = 0; round < kSettlingRounds; ++round) {
    platform::ThreadPool::background().waitUntilIdle();
    QCoreApplication::sendPostedEvents();
  }
  router = nullptr;
  reopen = nullptr;
  store.hotkeyManager().setDashboardWindowControl(nullptr);
  store.stop();
  return code;
}
