#include "apps/runtime/session_store_bindings.h"

namespace tovix::apps {

void bindSessionStore(AppRuntimeManager::Arguments& arguments, agents::SessionStore& sessions) {
  arguments.recordSession = [&sessions](const agents::AgentSessionEvent& event) { sessions.recordSessionEvent(event); };
  arguments.currentSessionActivity = [&sessions](agents::AgentSource source) { return sessions.activity(source); };
  arguments.observeSessionActivity = [&sessions](agents::AgentSource source,
                                                 AgentSessionsContext::ActivityHandler handler) {
    return agents::AgentSessionActivitySubscription{
        sessions.observePhases([&sessions, source, handler = std::move(handler)] { handler(sessions.activity(source)); })};
  };
  arguments.stopObservingSessionActivity = [&sessions](const agents::AgentSessionActivitySubscription& subscription) {
    sessions.removePhaseObserver(subscription.id);
  };
}

}  // namespace tovix::apps
