#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_art_name.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The header page-built modal cards start with: optional art, the title with
// an optional subtitle (both wrapping, never cut), and a close button when
// `close` is given.
struct WindowModalHeader {
  std::string title;
  std::optional<std::string> subtitle;
  std::optional<WindowArtName> art;
  std::function<void()> close;

  ui::View view() const;
};

}  // namespace tovix::dashboard
