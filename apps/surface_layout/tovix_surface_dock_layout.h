#pragma once

#include <functional>
#include <optional>

#include "apps/surface_layout/tovix_app_surface_presentation.h"
#include "apps/surface_layout/tovix_app_surface_rect.h"

namespace tovix::apps {

struct TovixSurfaceContentSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const TovixSurfaceContentSize&, const TovixSurfaceContentSize&) = default;
};

// Where the overlay's heads-up layout puts a panel docked at the mascot: its
// frame and the side of the mascot it is on (top, right, bottom or left).
struct TovixSurfaceDockLayout {
  TovixAppSurfaceRect frame;
  TovixAppSurfaceSide side = TovixAppSurfaceSide::top;
};

// The overlay's heads-up permission layout, handed in by the overlay: from
// the mascot frame, an optional stats frame, the content size and the
// screen's visible frame, the docked frame, or nothing when the content is
// too low to lay out. Without one no surface docks.
using TovixSurfaceDockLayoutPolicy = std::function<std::optional<TovixSurfaceDockLayout>(
    const TovixAppSurfaceRect& mascotFrame, const std::optional<TovixAppSurfaceRect>& statsFrame,
    TovixSurfaceContentSize contentSize, const TovixAppSurfaceRect& screenFrame)>;

}  // namespace tovix::apps
