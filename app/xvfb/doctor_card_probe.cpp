// Runs the central store and shows the connection doctor's card in a
// window, as the settings page presents it. Reports on standard output how
// many rows the checks gave once they are in, where the "Review report..."
// button is on the screen, and when the report's review has opened. The Xvfb
// test clicks that button with synthetic input.
// Arguments: a private home folder and a free loopback port.

#include <QApplication>
#include <QPoint>
#include <iostream>
#include <string>

#include "dashboard/doctor_view/connection_doctor_view.h"
#include "dashboard/kit/window_environment.h"
#include "store/app_store.h"
#include "store/connection_doctor_view_services.h"
#include "store/testing/runtime_stand_ins.h"
#include "ui/qt/font_library.h"
#include "ui/qt/leak_suppressions.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/qt_panel_window_factory.h"
#include "ui/qt/view_renderer.h"
#include "ui/qt/view_window.h"
#include "ui/query.h"

int main(int argc, char** argv) {
  using namespace tovix;
  if (argc != 3) {
    std::cerr << "usage: doctor_card_probe HOME PORT" << std::endl;
    return 2;
  }
  const platform::Paths paths{std::filesystem::path(argv[1])};
  const auto port = static_cast<std::uint16_t>(std::stoi(argv[2]));

  QApplication application(argc, argv);
  ui::QtExecutor loop;
  ui::FontLibrary fonts;
  ui::ViewRenderer renderer(fonts);
  ui::QtPanelWindowFactory panels(loop, renderer, [] { return false; });
  store::testing::RuntimeStandIns standIns;
  auto surroundings = standIns.surroundings(loop, platform::SystemClock::shared(), paths, panels, port);
  // As it ships: the hook program beside the program.
  surroundings.programFolder = QCoreApplication::applicationDirPath().toStdString();
  store::AppStore store(surroundings);
  store.start();

  doctor::ConnectionDoctorView card(
      store::connectionDoctorViewServices(store, loop, standIns.clipboard), [] { QApplication::quit(); },
      [](diagnostics::WindowAction, const auto&) {});
  ui::Environment environment;
  environment.set(dashboard::windowExecutor, static_cast<platform::Executor*>(&loop));
  ui::ViewWindow window(loop, renderer, [&card] { return card.view(); }, Qt::FramelessWindowHint, environment);
  window.watch(card.changed());
  window.resize({600, 760});
  window.widget().move(0, 0);
  window.widget().show();

  std::string reported;
  const auto report = [&reported](const std::string& line) {
    if (line != reported) std::cout << (reported = line) << std::endl;
  };
  window.onRender([&] {
    const auto model = card.model();
    if (model.reviewedReport) return report("reviewing");
    if (model.phase != doctor::ConnectionDoctorCardModel::Phase::results || !window.tree()) return;
    report("results " + std::to_string(model.checks.size()));
    if (const auto* review = window.tree()->find(ui::query::button("Review report..."))) {
      const auto frame = review->frame();
      const QPoint at = window.widget().mapToGlobal(
          QPoint(static_cast<int>(frame.x + frame.width / 2), static_cast<int>(frame.y + frame.height / 2)));
      report("review at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
    }
  });
  card.shown();

  const int code = application.exec();
  card.hidden();
  store.stop();
  return code;
}
