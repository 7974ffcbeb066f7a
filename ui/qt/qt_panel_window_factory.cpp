#include "ui/qt/qt_panel_window_factory.h"

#include <QEvent>

namespace tovix::ui {
namespace {

// Hears a panel's window gain and lose keyboard focus; goes with the window.
class KeyFocusWatcher : public QObject {
 public:
  KeyFocusWatcher(QWidget& window, std::function<void(bool)> changed)
      : QObject(&window), changed_(std::move(changed)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) changed_(true);
    if (event->type() == QEvent::WindowDeactivate) changed_(false);
    return false;
  }

 private:
  std::function<void(bool)> changed_;
};

}  // namespace

QtPanelWindowFactory::QtPanelWindowFactory(platform::Executor& loop, const ViewRenderer& renderer,
                                           std::function<bool()> reduceMotion, OverlayPanel::PointerLocation pointer)
    : loop_(loop), renderer_(renderer), reduceMotion_(std::move(reduceMotion)), pointer_(std::move(pointer)) {}

std::shared_ptr<PanelWindow> QtPanelWindowFactory::makePanel(Rect contentRect) {
  auto panel = std::make_shared<OverlayPanel>(loop_, renderer_, ViewWindow::Body{}, pointer_);
  panel->setFrame(contentRect);
  new KeyFocusWatcher(panel->window().widget(),
                      [this, raw = panel.get()](bool key) { keyFocusChanged.emit(raw, key); });
  return panel;
}

}  // namespace tovix::ui
