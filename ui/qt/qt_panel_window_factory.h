#pragma once

#include <functional>
#include <memory>

#include "ui/panel_window.h"
#include "ui/qt/overlay_panel.h"

namespace tovix::ui {

// Makes the program's overlay panels, drawn with `renderer` and run on `loop`.
// It must outlive the panels it makes, which tell it of their keyboard focus.
class QtPanelWindowFactory : public PanelWindowFactory {
 public:
  // `reduceMotion` is asked each time a host wants to know, so a change in the
  // desktop's setting holds from then on.
  QtPanelWindowFactory(platform::Executor& loop, const ViewRenderer& renderer, std::function<bool()> reduceMotion,
                       OverlayPanel::PointerLocation pointer = OverlayPanel::currentPointerLocation);

  std::shared_ptr<PanelWindow> makePanel(Rect contentRect) override;
  bool reduceMotion() const override { return reduceMotion_(); }

 private:
  platform::Executor& loop_;
  const ViewRenderer& renderer_;
  std::function<bool()> reduceMotion_;
  OverlayPanel::PointerLocation pointer_;
};

}  // namespace tovix::ui
