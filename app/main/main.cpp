#include <QApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/headless_runtime.h"
#include "app/termination_signals.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_layout.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "ui/qt/font_library.h"
#include "ui/qt/image_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/view_renderer.h"
#include "ui/qt/view_window.h"
#include "ui/views.h"

namespace {

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace

int main(int argc, char** argv) {
  using namespace tovix;
  app::TerminationSignals signals;
  const bool onDisplay = hasDisplay();
  // Without a display the program still runs everything but its windows.
  if (!onDisplay) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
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

  const auto paths = platform::Paths::fromProcessEnvironment();
  app::HeadlessRuntime runtime(loop, paths, platform::SystemClock::shared());
  platform::consoleLine("Tovix started");
  runtime.start();

  std::optional<ui::ViewWindow> dashboard;
  if (onDisplay) {
    ui::Environment environment;
    environment.set(dashboard::windowExecutor, static_cast<platform::Executor*>(&loop));
    dashboard.emplace(
        loop, renderer, [] { return ui::ZStack({}); }, Qt::WindowFlags{}, std::move(environment));
    dashboard->widget().setWindowTitle("Tovix");
    dashboard->resize(dashboard::WindowLayout::defaultSize);
    dashboard->widget().show();
  }

  const int code = application.exec();
  runtime.stop();
  return code;
}
