#include "control/arbitration/app_display_request.h"

#include <cmath>

namespace tovix::control {

AppDisplayRequest AppDisplayRequest::withLifecycleIdentity(
    std::optional<apps::TovixSurfaceLifecycleIdentity> identity) const {
  AppDisplayRequest copy = *this;
  copy.lifecycleIdentity = std::move(identity);
  if (copy.progress) {
    const double fraction = *copy.progress;
    copy.progress = std::isnan(fraction) || fraction < 0 ? 0.0 : fraction > 1 ? 1.0 : fraction;
  }
  return copy;
}

}  // namespace tovix::control
