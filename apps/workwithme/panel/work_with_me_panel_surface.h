#pragma once

#include "agents/any_codable.h"
#include "apps/workwithme/panel/hosted_native_surface.h"
#include "apps/workwithme/panel/native_surface_context.h"
#include "apps/workwithme/panel/native_surface_factories.h"

namespace tovix::apps::panel {

// The work-with-me panel as the native surface "tovix.work-with-me": its
// props carry the panel state under "state" (see work_with_me_panel_surface_props.h),
// and its actions go to the context unchanged.
struct WorkWithMePanelSurface {
  WorkWithMePanelSurface() = delete;

  // Adds the panel's builder, replacing one added earlier under its id.
  static void registerIn(NativeSurfaceFactories& factories);
  // The panel for `props`: without a readable "state", the panel without state.
  static NativeSurfaceContent content(const NativeSurfaceContext& context, const agents::AnyCodable::Map& props);
};

}  // namespace tovix::apps::panel
