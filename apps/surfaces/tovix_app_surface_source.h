#pragma once

#include <map>
#include <string>

#include "apps/surface_layout/tovix_app_surface_declaration.h"

namespace tovix::apps {

// The app whose declared surfaces a presenter shows.
struct TovixAppSurfaceSource {
  std::string appId;
  std::string appName;
  // By surface id.
  std::map<std::string, TovixAppSurfaceDeclaration> declarations;
};

}  // namespace tovix::apps
