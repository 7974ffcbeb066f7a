#pragma once

#include <optional>
#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// A round mark and a label saying whether a requirement is met ("Ready") or
// not ("Missing"); `text`, when present, replaces the label. It always takes
// its ideal size.
struct WindowReadiness {
  bool isReady = false;
  std::optional<std::string> text;

  ui::View view() const;
};

}  // namespace tovix::dashboard
