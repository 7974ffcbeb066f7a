#pragma once

#include "apps/model/tovix_app_manifest.h"
#include "apps/model/tovix_system_app.h"

namespace tovix::apps::work_with_me_manifest {

inline constexpr const char* kAppId = "work-with-me";
inline constexpr const char* kPanelSurface = "panel";
inline constexpr const char* kPanelView = "tovix.work-with-me";
inline constexpr const char* kTickTimer = "tick";

const TovixAppManifest& manifest();
// The one native surface, "panel".
const TovixSystemApp::SurfaceDeclarations& surfaces();

}  // namespace tovix::apps::work_with_me_manifest
