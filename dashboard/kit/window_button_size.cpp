#include "dashboard/kit/window_button_size.h"

#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_type.h"

namespace tovix::dashboard {

const WindowButtonMetrics& metrics(WindowButtonSize size) {
  static const WindowButtonMetrics regular{44, 18, WindowType::button, 4, 32, 17, WindowRadius::control, 15, 13};
  static const WindowButtonMetrics small{34, 12, WindowType::buttonSmall, 3, 24, 16, WindowRadius::kbd, 14, 12};
  return size == WindowButtonSize::small ? small : regular;
}

}  // namespace tovix::dashboard
