#include "agents/sessions/sessions_file.h"

#include <algorithm>

namespace tovix::agents {

std::vector<AgentSession> SessionsFile::load(const std::optional<std::string>& userId) {
  return storage_.loadList<AgentSession>(kFileName, &AgentSession::fromJson, userId)
      .value_or(std::vector<AgentSession>{});
}

void SessionsFile::save(const std::vector<AgentSession>& sessions, const std::optional<std::string>& userId) {
  nlohmann::json document = nlohmann::json::array();
  for (const auto& session : sessions) document.push_back(session.toJson());
  storage_.save(kFileName, document, userId);
}

std::string SessionsFile::currentOwner() const { return storage_.currentUserId().value_or(""); }

LoadedSessionsCleanup normalizeLoadedSessions(std::vector<AgentSession>& sessions) {
  LoadedSessionsCleanup cleanup;
  const auto removed = std::erase_if(sessions, [](const AgentSession& s) { return s.id.starts_with("doctor-test-"); });
  cleanup.changed = removed > 0;
  for (auto& session : sessions) {
    if (session.phase == AgentSession::Phase::compacting) {
      session.phase = AgentSession::Phase::idle;
      cleanup.changed = true;
    } else if (session.phase == AgentSession::Phase::running) {
      session.phase = AgentSession::Phase::idle;
      session.activeSubagentCount = 0;
      cleanup.wereRunningIds.push_back(session.id);
      cleanup.changed = true;
    }
  }
  return cleanup;
}

}  // namespace tovix::agents
