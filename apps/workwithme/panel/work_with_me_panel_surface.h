#pragma once

#include "agents/any_codable.h"
#include "apps/hosting/tovix_hosted_native_surface.h"
#include "apps/hosting/tovix_native_surface_context.h"
#include "apps/hosting/tovix_native_surface_registry.h"

namespace tovix::apps::panel {

// The work-with-me panel as the native surface "tovix.work-with-me": its
// props carry the panel state under "state" (see work_with_me_panel_surface_props.h),
// and its actions go to the context unchanged.
struct WorkWithMePanelSurface {
  WorkWithMePanelSurface() = delete;

  // Adds the panel's factory, replacing one added earlier under its id.
  static void registerIn(TovixNativeSurfaceRegistry& registry);
  // The panel for `props`: without a readable "state", the panel without state.
  static TovixNativeSurfaceContent content(const TovixNativeSurfaceContext& context,
                                           const agents::AnyCodable::Map& props);
};

}  // namespace tovix::apps::panel
