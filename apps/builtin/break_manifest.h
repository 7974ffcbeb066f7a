#pragma once

#include "agents/any_codable.h"
#include "apps/model/tovix_app_manifest.h"
#include "apps/model/tovix_system_app.h"

namespace tovix::apps {

// What the break app declares to the host: its manifest (two settings, a tick
// every ten seconds, the idle input) and its prompt surface.
const TovixAppManifest& breakManifest();
const TovixSystemApp::SurfaceDeclarations& breakSurfaces();

// The props of the break prompt and of the end-of-break toast.
const agents::AnyCodable::Map& breakPromptProps();
const agents::AnyCodable::Map& breakOverToastProps();

}  // namespace tovix::apps
