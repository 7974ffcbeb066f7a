#include "ui/qt/popover.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

namespace tovix::ui {

Popover::Popover(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size)
    : window_(loop, renderer, std::move(body), Qt::Popup | Qt::FramelessWindowHint) {
  window_.resize(size);
}

void Popover::show(QWidget& parent, Rect anchor) {
  QWidget& widget = window_.widget();
  const QRect target = QRect(parent.mapToGlobal(QPoint(static_cast<int>(std::lround(anchor.x)),
                                                       static_cast<int>(std::lround(anchor.y)))),
                             QSize(static_cast<int>(std::lround(anchor.width)),
                                   static_cast<int>(std::lround(anchor.height))));
  QPoint at(target.x() + (target.width() - widget.width()) / 2, target.bottom() + 1);
  if (const QScreen* screen = parent.screen()) {
    const QRect area = screen->availableGeometry();
    if (at.y() + widget.height() > area.bottom() + 1) at.setY(target.top() - widget.height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - widget.width())));
  }
  widget.move(at);
  widget.show();
}

void Popover::close() { window_.widget().hide(); }

}  // namespace tovix::ui
