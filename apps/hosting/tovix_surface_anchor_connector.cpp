#include "apps/hosting/tovix_surface_anchor_connector.h"

#include <algorithm>
#include <cmath>

namespace tovix::apps {

namespace {

ui::Point clampInto(ui::Point point, const TovixAppSurfaceRect& rect) {
  return {std::min(rect.maxX(), std::max(rect.minX(), point.x)), std::min(rect.maxY(), std::max(rect.minY(), point.y))};
}

}  // namespace

TovixSurfaceAnchorConnector TovixSurfaceAnchorConnector::between(const TovixAppSurfaceRect& anchor,
                                                                 const TovixAppSurfaceRect& frame) {
  const auto from = clampInto({frame.midX(), frame.midY()}, anchor);
  return {from, clampInto(from, frame)};
}

double TovixSurfaceAnchorConnector::length() const { return std::hypot(to.x - from.x, to.y - from.y); }

}  // namespace tovix::apps
