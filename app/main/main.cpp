#include <QApplication>
#include <QSocketNotifier>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/main/desktop_shell.h"
#include "app/main/desktop_surroundings.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/thread_pool.h"
#include "store/app_store.h"
#include "ui/qt/desktop_motion.h"
#include "ui/qt/font_library.h"
#include "ui/qt/image_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/qt_panel_window_factory.h"
#include "ui/qt/view_renderer.h"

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
  std::optional<app::DesktopShell> shell;
  auto instance = app::SingleInstance::claim(
      {.folder = app::SingleInstance::defaultFolder(variable, paths), .uid = ::getuid()}, arguments, loop,
      [&shell](std::vector<std::string> links) {
        if (shell) shell->handOver(links);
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

  app::DesktopSurroundings desktop({.loop = loop,
                                    .paths = paths,
                                    .environment = environment,
                                    .programFolder = programFolder,
                                    .panels = panels,
                                    .onDisplay = onDisplay});
  store::AppStore store(desktop.surroundings());
  platform::consoleLine("Tovix started");
  shell.emplace(app::DesktopShell::Inputs{.loop = loop,
                                          .renderer = renderer,
                                          .images = images,
                                          .store = store,
                                          .desktop = desktop,
                                          .sessionBusAddress = variable("DBUS_SESSION_BUS_ADDRESS").value_or(""),
                                          .onDisplay = onDisplay});
  if (!arguments.empty()) loop.post([&shell, &arguments] { shell->handOver(arguments); });

  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&shell] { shell->applicationWillTerminate(); });
  const int code = application.exec();
  // Work of the last moments reports back before the store stops, so what it
  // started (an account's storage being moved in) is not left half done.
  constexpr int kSettlingRounds = 3;
  for (int round = 0; round < kSettlingRounds; ++round) {
    platform::ThreadPool::background().waitUntilIdle();
    QCoreApplication::sendPostedEvents();
  }
  shell.reset();
  store.stop();
  return code;
}
