#include "dashboard/kit/window_empty_block.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_image.h"
#include "dashboard/kit/window_shadow.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_wrapped_text.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowEmptyBlock::view() const {
  const ui::View picture =
      WindowImage{WindowImageSource::art(art), WindowContentMode::fit}.view().frame(ui::FixedFrame{.height = 56});
  std::vector<ui::View> parts{
      windowShadow(picture, WindowShadow::railObject).padding(ui::Edge::bottom, 4),
      windowText(ui::Text(title), WindowType::rowName).foregroundColor(WindowColor::ink),
      windowWrappedText(text, WindowType::small, WindowColor::muted),
  };
  if (action) {
    const WindowButtonLabel label{action->title, action->systemImage, std::nullopt, std::nullopt,
                                  WindowButtonSize::small};
    parts.push_back(windowButton({action->role, WindowButtonSize::small, false}, label.view(), action->perform)
                        .padding(ui::Edge::top, 8));
  }
  return ui::VStack({.spacing = 6}, std::move(parts))
      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .maxHeight = ui::infinity})
      .padding(ui::Edges::vertical(), 12);
}

}  // namespace tovix::dashboard
