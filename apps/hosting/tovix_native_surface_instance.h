#pragma once

#include "agents/any_codable.h"
#include "apps/surface_layout/tovix_app_surface_geometry.h"
#include "ui/view.h"

namespace tovix::apps {

// The content of one native surface on screen, as its factory made it.
class TovixNativeSurfaceInstance {
 public:
  virtual ~TovixNativeSurfaceInstance() = default;

  // The root view the hosts draw, sized to the panel that holds it.
  virtual ui::View view() const = 0;
  // The host draws the view again every second while this holds (a countdown runs).
  virtual bool redrawsEverySecond() const = 0;
  // Rebuilds the content from new props.
  virtual void update(const agents::AnyCodable::Map& props) = 0;
  // Told whenever the surface's resolved geometry changes.
  virtual void update(const TovixAppSurfaceGeometry& geometry) = 0;
};

}  // namespace tovix::apps
