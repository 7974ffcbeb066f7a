#include "ui/qt/transient_dismissal.h"

#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

#include "ui/qt/screen_space.h"

namespace tovix::ui {

TransientDismissal::TransientDismissal(QWidget& window, platform::PointerIntentSource* presses, Spared spared)
    : window_(window), spared_(std::move(spared)) {
  window_.installEventFilter(this);
  if (!presses) return;
  pressed_ = presses->pressed().connect([this](const platform::PointerPress& press) {
    const QPoint at = ScreenSpace::ofPrimaryScreen().pointToQt({press.at.x, press.at.y}).toPoint();
    if (!window_.frameGeometry().contains(at)) dismissUnlessSpared(at);
  });
}

TransientDismissal::~TransientDismissal() { window_.removeEventFilter(this); }

bool TransientDismissal::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      window_.isVisible()) {
    window_.hide();
    return true;
  }
  if (event->type() == QEvent::WindowDeactivate) dismissUnlessSpared(QCursor::pos());
  return false;
}

void TransientDismissal::dismissUnlessSpared(QPoint at) {
  sequence_.check();
  if (window_.isVisible() && !(spared_ && spared_(at))) window_.hide();
}

}  // namespace tovix::ui
