#pragma once

#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// A small section label of the overlay side, upper-cased with letter spacing: quiet grey when muted, else orange.
struct BrandEyebrow {
  std::string text;
  bool muted = false;

  ui::View body() const;
};

}  // namespace tovix::dashboard
