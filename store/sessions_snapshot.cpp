#include "store/sessions_snapshot.h"

namespace tovix::store {

server::SessionsSnapshotResponse buildSessionsSnapshot(const std::vector<agents::AgentSession>& sessions,
                                                       account::TokenLedger* ledger, platform::Date now) {
  server::SessionsSnapshotResponse response;
  for (const auto& session : sessions) {
    server::SessionSnapshot snapshot{
        .sessionId = session.id,
        .source = std::string(agents::rawValue(session.agentSource)),
        .phase = std::string(agents::rawValue(session.phase)),
        .status = std::string(agents::rawValue(session.status)),
        .projectName = session.projectName,
        .activeSubagentCount = session.activeSubagentCount,
        .sessionTokens = ledger ? ledger->tokensForSession(session.id) : 0,
    };
    if (session.lastEventAt) snapshot.lastEventAgeSeconds = now - *session.lastEventAt;
    response.sessions.push_back(std::move(snapshot));
  }
  if (ledger) {
    response.lifetimeTokens = ledger->lifetimeTokens();
    response.todayTokens = ledger->todayTokens();
  }
  return response;
}

}  // namespace tovix::store
