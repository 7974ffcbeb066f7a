#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account/local_storage.h"
#include "agents/sessions/agent_session.h"

namespace tovix::agents {

// The per-user file of agent sessions, "sessions.json": one array, most
// recently created session first. Records decode one by one, so a bad record
// costs only itself; an unreadable file is set aside before it is replaced.
class SessionsFile {
 public:
  static constexpr const char* kFileName = "sessions.json";

  explicit SessionsFile(account::LocalStorage& storage) : storage_(storage) {}

  // The sessions that decode; none when the file is missing or unreadable.
  // `userId` absent means whoever is signed in now.
  std::vector<AgentSession> load(const std::optional<std::string>& userId = std::nullopt);
  // Writes all of them for `userId`, absent meaning whoever is signed in now;
  // a failure is logged.
  void save(const std::vector<AgentSession>& sessions, const std::optional<std::string>& userId = std::nullopt);
  // Whose file save() writes now: the signed-in user's id, empty when nobody
  // is signed in.
  std::string currentOwner() const;

 private:
  account::LocalStorage& storage_;
};

// What the clean-up of freshly loaded sessions did.
struct LoadedSessionsCleanup {
  bool changed = false;
  // Sessions that were running when the file was written.
  std::vector<std::string> wereRunningIds;
};

// Drops the connection doctor's test sessions ("doctor-test-" ids) and sets
// every compacting or running session idle (running ones also lose their
// subagents). Status is left alone.
LoadedSessionsCleanup normalizeLoadedSessions(std::vector<AgentSession>& sessions);

}  // namespace tovix::agents
