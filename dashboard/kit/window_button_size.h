#pragma once

#include "dashboard/kit/window_text_style.h"

namespace tovix::dashboard {

enum class WindowButtonSize { regular, small };

// The lengths and text styles a button size sets, in points.
struct WindowButtonMetrics {
  double height;             // chunky and flat buttons
  double horizontalPadding;  // chunky and flat buttons, each side
  WindowTextStyle textStyle;
  double lipOffset;  // below the face at rest; 1 with the pressed look
  double iconSquare;
  double iconSymbolSize;
  double iconRadius;
  double leadingSymbolSize;
  double trailingSymbolSize;
};

const WindowButtonMetrics& metrics(WindowButtonSize size);

}  // namespace tovix::dashboard
