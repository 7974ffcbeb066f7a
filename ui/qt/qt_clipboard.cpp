#include "ui/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tovix::ui {

std::string QtClipboard::text() const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text().toStdString() : std::string();
}

void QtClipboard::setText(std::string text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(text));
}

}  // namespace tovix::ui
