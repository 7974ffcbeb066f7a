#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/agent_session_activity.h"
#include "agents/agent_session_event.h"
#include "agents/agent_source.h"
#include "agents/sessions/agent_session.h"
#include "agents/sessions/sessions_file.h"
#include "platform/coalesced_write.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/uuid.h"

namespace tovix::agents {

// The agents' sessions: folds lifecycle events into one record per session
// id, writes the sessions file and tells phase observers. Confined to the
// main thread.
class SessionStore {
 public:
  // The bundle identifier of the running application with a process id;
  // only ever a lookup, the process is never touched. Asked only for ids
  // that can name a process (1 to INT32_MAX).
  using BundleIdLookup = std::function<std::optional<std::string>(std::int32_t pid)>;

  // Seconds from a first change to the write that takes the burst after it.
  static constexpr double kSaveDelay = 0.5;

  // Loads and cleans up the signed-in user's sessions; notifies nobody.
  // Without `saveLoop` every change is written at once; with it, the changes
  // of a burst are written together on that loop kSaveDelay after the first,
  // and whatever is unwritten at flushSave(), at a change of user and at
  // destruction.
  SessionStore(SessionsFile& file, BundleIdLookup bundleIdLookup, platform::Executor* saveLoop = nullptr);
  ~SessionStore();
  SessionStore(const SessionStore&) = delete;
  SessionStore& operator=(const SessionStore&) = delete;

  // Writes the changes still waiting for their write.
  void flushSave();

  // Most recently created first.
  const std::vector<AgentSession>& sessions() const { return sessions_; }
  // Emitted after every change of sessions().
  platform::Signal<>& sessionsChanged() { return sessionsChanged_; }

  void recordSessionEvent(const AgentSessionEvent& event);
  // The active sessions, in store order.
  std::vector<AgentSession> activeSessions() const;
  // What the active sessions of one agent are doing, by session id.
  std::vector<AgentSessionActivity> activity(AgentSource source) const;
  // Ends the active sessions among `ids`; true when one was ended.
  bool endSessions(const std::set<std::string>& ids);
  // Forgets every session in memory; the file keeps them.
  void clearInMemorySessions();
  // Replaces the sessions with those of `userId`'s file.
  void reloadFromStorage(const std::string& userId);

  // Called on every phase notification, before the observers.
  std::function<void()> onPhasesChanged;
  platform::Uuid observePhases(std::function<void()> observer);
  void removePhaseObserver(const platform::Uuid& id);

 private:
  void replaceWithLoaded(std::vector<AgentSession> loaded);
  void endSession(AgentSession& session);
  void recordIntoExisting(AgentSession& session, const AgentSessionEvent& event);
  AgentSession newSession(const AgentSessionEvent& event) const;
  void saveAndAnnounce();
  void notifyPhasesChanged();
  std::optional<std::string> resolveBundleId(std::optional<std::int64_t> pid) const;

  void writeForOwner();

  SessionsFile& file_;
  BundleIdLookup bundleIdLookup_;
  std::optional<platform::CoalescedWrite> save_;
  // Whose file the waiting write belongs to, fixed at the first change.
  std::string saveOwner_;
  std::vector<AgentSession> sessions_;
  std::map<std::string, std::set<std::string>> activeSubagentIds_;
  std::map<platform::Uuid, std::function<void()>> phaseObservers_;
  platform::Signal<> sessionsChanged_;
  platform::SequenceChecker sequence_{"SessionStore"};
};

}  // namespace tovix::agents
