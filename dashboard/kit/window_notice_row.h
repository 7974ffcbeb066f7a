#pragma once

#include <optional>
#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// A rounded, lightly tinted strip with a symbol, a message (and detail) and
// trailing controls pushed to its right end. Without a fixed `height` it is its
// content's height plus 12 above and below.
struct WindowNoticeRow {
  std::string systemImage;
  std::string text;
  std::optional<std::string> detail;
  std::optional<double> height;
  std::optional<ui::View> trailing;

  ui::View view() const;
};

}  // namespace tovix::dashboard
