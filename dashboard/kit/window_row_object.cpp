#include "dashboard/kit/window_row_object.h"

#include "dashboard/kit/window_image.h"

namespace tovix::dashboard {

ui::View WindowRowObject::view() const {
  return WindowImage{WindowImageSource::art(art), WindowContentMode::fit}.view().frame(
      ui::FixedFrame{.width = size, .height = size});
}

}  // namespace tovix::dashboard
