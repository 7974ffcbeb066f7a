#pragma once

#include "apps/model/tovix_app_manifest.h"
#include "apps/model/tovix_system_app.h"
#include "apps/reminders/reminder_prompt_session.h"
#include "apps/reminders/reminder_what.h"

namespace tovix::apps {

// What the reminders app declares to the host: its manifest (a tick every ten
// seconds, the idle input, the poses it asks for) and its prompt surface.
const TovixAppManifest& remindersManifest();
const TovixSystemApp::SurfaceDeclarations& remindersSurfaces();

// The prompt of one kind of reminder, with empty analytics.
ReminderPromptSession::Prompt reminderPrompt(const ReminderWhat& what);

}  // namespace tovix::apps
