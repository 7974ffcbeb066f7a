#include "ui/qt/sheet.h"

#include <QWindow>

namespace tovix::ui {

Sheet::Sheet(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size)
    : window_(loop, renderer, std::move(body), Qt::Sheet | Qt::FramelessWindowHint) {
  window_.resize(size);
}

void Sheet::show(QWidget& parent) {
  QWidget& widget = window_.widget();
  // Tied to the parent through its native window, not as a child widget: the
  // sheet's widget stays owned by its ViewWindow.
  widget.setWindowModality(Qt::WindowModal);
  widget.winId();
  widget.windowHandle()->setTransientParent(parent.window()->windowHandle());
  const QPoint top = parent.mapToGlobal(QPoint(0, 0));
  widget.move(top.x() + (parent.width() - widget.width()) / 2, top.y());
  widget.show();
}

void Sheet::dismiss() { window_.widget().hide(); }

}  // namespace tovix::ui
