#pragma once

#include <optional>

#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_app_surface_geometry.h"
#include "apps/surface_layout/tovix_surface_dock_layout.h"

namespace tovix::apps {

// Turns the declaration of one app surface into a frame around the mascot
// inside the screen, with the geometry that explains it. Pure functions.
class TovixAppSurfacePlacementResolver {
 public:
  static constexpr double defaultWidth = 360;
  static constexpr double defaultHeight = 240;
  static constexpr double maxWidth = 760;
  static constexpr double maxHeight = 760;
  static constexpr double screenInset = 12;
  static constexpr double defaultGap = 4;
  static constexpr double defaultPriority = 40;

  TovixAppSurfacePlacementResolver() = delete;

  // Without a mascot frame, a default mascot square 48 points in from the
  // bottom-right corner of the inset screen stands in.
  static TovixAppSurfaceResolvedPlacement resolve(const TovixAppSurfaceDeclaration& declaration,
                                                  const std::optional<TovixAppSurfaceRect>& mascotFrame,
                                                  const TovixAppSurfaceRect& screenFrame);

  // The surface docked by the overlay's heads-up layout, or nothing when
  // that layout has no place for it.
  static std::optional<TovixAppSurfaceResolvedPlacement> dockPlacement(
      const TovixAppSurfaceDeclaration& declaration, const TovixAppSurfaceRect& mascotFrame,
      const std::optional<TovixAppSurfaceRect>& statsFrame, TovixSurfaceContentSize contentSize,
      const TovixAppSurfaceRect& screenFrame, const TovixSurfaceDockLayoutPolicy& dockLayout);

  // The declared size, each side held within 1...760; 360 x 240 by default.
  static TovixSurfaceContentSize surfaceSize(const TovixAppSurfaceDeclaration& declaration);

  // `rect` moved into `bounds`, centred on an axis where it is too large.
  static TovixAppSurfaceRect clamp(const TovixAppSurfaceRect& rect, const TovixAppSurfaceRect& bounds);

  // The priority held within 0...100; 40 when absent or not finite.
  static double boundedPriority(std::optional<double> priority);
};

}  // namespace tovix::apps
