#include "dashboard/kit/window_hairline.h"

#include "dashboard/kit/window_color.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowHairline() {
  return ui::Rectangle().foregroundColor(WindowColor::border).frame(ui::FixedFrame{.height = 1});
}

}  // namespace tovix::dashboard
