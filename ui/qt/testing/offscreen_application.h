#pragma once

#include <QApplication>

namespace tovix::ui::testing {

// The process's one QApplication, on Qt's offscreen platform unless the
// environment names another, made on first use and kept to the end.
QApplication& offscreenApplication();

}  // namespace tovix::ui::testing
