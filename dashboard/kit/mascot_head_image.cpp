#include "dashboard/kit/mascot_head_image.h"

#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_image.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

// The picture half again as wide as the circle, centred across it and pushed
// down a little, so its upper part, the head, fills the circle. The backend
// keeps the picture's aspect ratio; the box is square until it knows it.
ui::View headCrop(const WindowImageSource& source, double size) {
  return WindowImage{source, WindowContentMode::fit}
      .view()
      .frame(ui::FixedFrame{.width = size * 1.5, .height = size * 1.5})
      .offset(0, size * 0.04)
      .frame(ui::FixedFrame{.width = size, .height = size, .alignment = ui::Alignment::top()});
}

}  // namespace

ui::View MascotHeadImage::view() const {
  return ui::EnvironmentReader([head = *this](const ui::Environment& e) {
    const bool usesFallback = head.thumbnail.kind == WindowImageSource::Kind::none ||
                              (head.thumbnail.kind == WindowImageSource::Kind::url && e[windowSnapshotMode]);
    const WindowContentMode mode =
        head.fallback == WindowArtName::pimHead ? WindowContentMode::fill : WindowContentMode::fit;
    const ui::View content = usesFallback ? WindowImage{WindowImageSource::art(head.fallback), mode}.view().frame(
                                                ui::FixedFrame{.width = head.size, .height = head.size})
                                          : headCrop(head.thumbnail, head.size);
    return content.frame(ui::FixedFrame{.width = head.size, .height = head.size, .alignment = ui::Alignment::top()})
        .clipShape({ui::ShapeKind::circle});
  });
}

}  // namespace tovix::dashboard
