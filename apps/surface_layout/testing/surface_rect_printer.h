#pragma once

#include <ostream>

#include "apps/surface_layout/tovix_app_surface_rect.h"

namespace tovix::apps {

// Lets failing expectations show rectangles as (x, y, width, height).
inline void PrintTo(const TovixAppSurfaceRect& rect, std::ostream* out) {
  *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

}  // namespace tovix::apps
