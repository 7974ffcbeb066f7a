#pragma once

#include <optional>
#include <string>

#include "apps/hosting/tovix_surface_host_diagnostic_snapshot.h"
#include "ui/geometry.h"
#include "ui/view.h"

namespace tovix::apps {

// Draws a host plan's geometry for developers: the mascot's window and
// placement frames, and for every surface its requested and final frames, its
// interactive regions, the panel that hosts it, a connector from its anchor,
// and one line of text about it. Outlines only; it never takes the mouse.
struct TovixSurfaceGeometryDebugView {
  std::optional<TovixSurfaceHostDiagnosticSnapshot> snapshot;
  // Where the canvas's bottom-left corner lies on the screen; everything is drawn moved by minus this.
  ui::Point screenOrigin;
  ui::Size size;

  ui::View body() const;

  // The text line of one plan item.
  static std::string itemLine(const TovixSurfaceHostItemPlan& item, double gap, bool hasFocus);
  // "0" without values, else "main:6,cross:-2" and so on, each truncated to a whole number.
  static std::string offsetDescription(const std::optional<TovixAppSurfaceOffset>& offset);
};

}  // namespace tovix::apps
