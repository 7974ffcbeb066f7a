#pragma once

#include <vector>

#include "account/token_ledger.h"
#include "agents/sessions/agent_session.h"
#include "platform/clock.h"
#include "server/debug_records.h"

namespace tovix::store {

// What the sessions debug route reports: every session in the store's order,
// aged against `now`, with its token total from `ledger` (0 without one).
server::SessionsSnapshotResponse buildSessionsSnapshot(const std::vector<agents::AgentSession>& sessions,
                                                       account::TokenLedger* ledger, platform::Date now);

}  // namespace tovix::store
