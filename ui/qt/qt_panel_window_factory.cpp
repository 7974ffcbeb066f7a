#include "ui/qt/qt_panel_window_factory.h"

namespace tovix::ui {

QtPanelWindowFactory::QtPanelWindowFactory(platform::Executor& loop, const ViewRenderer& renderer,
                                           std::function<bool()> reduceMotion, OverlayPanel::PointerLocation pointer)
    : loop_(loop), renderer_(renderer), reduceMotion_(std::move(reduceMotion)), pointer_(std::move(pointer)) {}

std::shared_ptr<PanelWindow> QtPanelWindowFactory::makePanel(Rect contentRect) {
  auto panel = std::make_shared<OverlayPanel>(loop_, renderer_, ViewWindow::Body{}, pointer_);
  panel->setFrame(contentRect);
  return panel;
}

}  // namespace tovix::ui
