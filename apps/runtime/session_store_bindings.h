#pragma once

#include "agents/sessions/session_store.h"
#include "apps/runtime/app_runtime_manager.h"

namespace tovix::apps {

// Points the agent apps' session operations at the session store: recording,
// the activity of one agent, and observing it once per main-loop turn in
// which phases changed.
// The store must outlive the manager.
void bindSessionStore(AppRuntimeManager::Arguments& arguments, agents::SessionStore& sessions);

}  // namespace tovix::apps
