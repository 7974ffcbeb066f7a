#pragma once

#include "apps/model/tovix_app_manifest.h"
#include "apps/model/tovix_system_app.h"
#include "apps/reminders/reminder_prompt_session.h"

namespace tovix::apps {

// What the water app declares to the host: its manifest (the interval
// setting, a tick every ten seconds, the idle input) and its prompt surface.
const TovixAppManifest& waterManifest();
const TovixSystemApp::SurfaceDeclarations& waterSurfaces();

// The one prompt the water app shows.
ReminderPromptSession::Prompt waterPrompt();

}  // namespace tovix::apps
