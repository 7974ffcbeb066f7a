#pragma once

#include <vector>

#include "apps/hosting/tovix_surface_host_plan.h"
#include "apps/hosting/tovix_surface_physical_host_item_snapshot.h"

namespace tovix::apps {

// The last plan together with what the hosts reported for it.
struct TovixSurfaceHostDiagnosticSnapshot {
  TovixSurfaceHostPlan plan;
  std::vector<TovixSurfacePhysicalHostItemSnapshot> physicalItems;
};

}  // namespace tovix::apps
