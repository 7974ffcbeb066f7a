#include "ui/qt/testing/offscreen_application.h"

#include <cstdlib>

#include "ui/qt/leak_suppressions.h"

namespace tovix::ui::testing {

QApplication& offscreenApplication() {
  static QApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "tovix-tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *application;
}

}  // namespace tovix::ui::testing
