#pragma once

#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "ui/geometry.h"

namespace tovix::apps {

// The shortest line from a surface's anchor rectangle towards its frame: from
// the frame's centre pulled into the anchor, to that point pulled into the
// frame. It has no length when the frame touches or overlaps the anchor.
struct TovixSurfaceAnchorConnector {
  ui::Point from;
  ui::Point to;

  static TovixSurfaceAnchorConnector between(const TovixAppSurfaceRect& anchor, const TovixAppSurfaceRect& frame);
  double length() const;
};

}  // namespace tovix::apps
