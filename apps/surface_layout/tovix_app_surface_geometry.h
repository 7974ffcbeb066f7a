#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/surface_layout/tovix_app_surface_rect.h"

namespace tovix::apps {

// Where an app surface sits and why: drawn by the geometry debug overlay and
// compared by the presenter to notice a moved surface.
struct TovixAppSurfaceGeometry {
  std::string anchor;  // "mascot.bounds", "mascot.center" or "mascot.head"
  std::string side;    // "over", "top", "right", "bottom" or "left"
  std::string align;   // "start", "center" or "end"
  std::string track;   // "follow" or "detach"
  double priority = 0;
  TovixAppSurfaceRect screen;
  TovixAppSurfaceRect anchorRect;
  TovixAppSurfaceRect frame;
  bool visible = true;
  std::optional<std::string> visibilityReason;
  std::int64_t stackIndex = 0;
  std::vector<std::string> debugReasons;

  friend bool operator==(const TovixAppSurfaceGeometry&, const TovixAppSurfaceGeometry&) = default;
};

// A placed frame with the geometry that explains it; geometry.frame == frame.
struct TovixAppSurfaceResolvedPlacement {
  TovixAppSurfaceRect frame;
  TovixAppSurfaceGeometry geometry;

  // The same placement at `newFrame`, in both places.
  TovixAppSurfaceResolvedPlacement movedTo(const TovixAppSurfaceRect& newFrame) const {
    auto copy = *this;
    copy.frame = newFrame;
    copy.geometry.frame = newFrame;
    return copy;
  }

  friend bool operator==(const TovixAppSurfaceResolvedPlacement&, const TovixAppSurfaceResolvedPlacement&) = default;
};

nlohmann::json toJson(const TovixAppSurfaceRect& rect);
nlohmann::json toJson(const TovixAppSurfaceGeometry& geometry);
// Every key but "visibilityReason" is required; throws platform::DecodingError.
TovixAppSurfaceRect surfaceRectFromJson(const nlohmann::json& json, const std::string& codingPath = {});
TovixAppSurfaceGeometry surfaceGeometryFromJson(const nlohmann::json& json, const std::string& codingPath = {});

}  // namespace tovix::apps
