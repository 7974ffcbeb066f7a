#include "apps/runtime/session_store_bindings.h"

#include <memory>
#include <utility>

namespace tovix::apps {
namespace {

// One observer of an agent's activity. A burst of hook events changes phases
// many times in one turn of the main loop; the observer hears the activity
// once, after the turn, so only the burst's last state reaches it.
struct CoalescedActivityObserver {
  AgentSessionsContext::ActivityHandler handler;
  bool pending = false;
};

}  // namespace

void bindSessionStore(AppRuntimeManager::Arguments& arguments, agents::SessionStore& sessions) {
  arguments.recordSession = [&sessions](const agents::AgentSessionEvent& event) { sessions.recordSessionEvent(event); };
  arguments.currentSessionActivity = [&sessions](agents::AgentSource source) { return sessions.activity(source); };
  arguments.observeSessionActivity = [&sessions, &main = arguments.main](
                                         agents::AgentSource source, AgentSessionsContext::ActivityHandler handler) {
    // The store's observer list owns the state: once the observer is removed,
    // a pending delivery finds it gone.
    auto observer = std::make_shared<CoalescedActivityObserver>(CoalescedActivityObserver{std::move(handler)});
    return agents::AgentSessionActivitySubscription{
        sessions.observePhases([&sessions, &main, source, observer = std::move(observer)] {
          if (std::exchange(observer->pending, true)) return;
          main.post([&sessions, source, weak = std::weak_ptr(observer)] {
            const auto live = weak.lock();
            if (!live) return;
            live->pending = false;
            live->handler(sessions.activity(source));
          });
        })};
  };
  arguments.stopObservingSessionActivity = [&sessions](const agents::AgentSessionActivitySubscription& subscription) {
    sessions.removePhaseObserver(subscription.id);
  };
}

}  // namespace tovix::apps
