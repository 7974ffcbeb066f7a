#pragma once

#include <algorithm>

namespace tovix::apps {

// A rectangle in global screen points: x grows to the right, y upwards, the
// origin is the bottom-left corner of the primary screen. Edges and extents
// are read from the standardized rectangle (negative sizes flipped).
struct TovixAppSurfaceRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double minX() const { return width < 0 ? x + width : x; }
  double minY() const { return height < 0 ? y + height : y; }
  double maxX() const { return minX() + extentX(); }
  double maxY() const { return minY() + extentY(); }
  double midX() const { return minX() + extentX() / 2; }
  double midY() const { return minY() + extentY() / 2; }
  double extentX() const { return width < 0 ? -width : width; }
  double extentY() const { return height < 0 ? -height : height; }

  TovixAppSurfaceRect insetBy(double inset) const {
    return {minX() + inset, minY() + inset, extentX() - 2 * inset, extentY() - 2 * inset};
  }
  TovixAppSurfaceRect movedTo(double originX, double originY) const { return {originX, originY, extentX(), extentY()}; }
  TovixAppSurfaceRect movedBy(double dx, double dy) const { return {minX() + dx, minY() + dy, extentX(), extentY()}; }
  // Rectangles that only share an edge do not intersect.
  bool intersects(const TovixAppSurfaceRect& other) const {
    return std::max(minX(), other.minX()) < std::min(maxX(), other.maxX()) &&
           std::max(minY(), other.minY()) < std::min(maxY(), other.maxY());
  }
  bool contains(const TovixAppSurfaceRect& other) const {
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
  }

  friend bool operator==(const TovixAppSurfaceRect&, const TovixAppSurfaceRect&) = default;
};

}  // namespace tovix::apps
