#include "focus/control_session_surface.h"

#include <algorithm>

#include "agents/last_path_component.h"

namespace tovix::focus {

namespace {

using Phase = agents::AgentSession::Phase;

std::string projectLabel(const agents::AgentSession& session) {
  if (session.projectName) return *session.projectName;
  if (session.projectDir) return agents::lastPathComponent(*session.projectDir);
  return "Session";
}

bool isClaudeCode(const agents::AgentSession& session) {
  return session.agentSource == agents::AgentSource::claudeCode;
}

}  // namespace

std::vector<agents::SessionSwitcherStore::Item> ControlSessionSurface::activeSessionSwitcherItems() const {
  std::vector<agents::SessionSwitcherStore::Item> items;
  for (const auto& session : sessionReader_.activeSessions()) {
    agents::SessionSwitcherStore::Item item{.id = session.id,
                                            .projectLabel = projectLabel(session),
                                            .phase = session.phase,
                                            .startedAt = session.startedAt,
                                            .lastEventAt = session.lastEventAt};
    if (isClaudeCode(session)) {
      if (auto badge = accounts_.accountBadge(session.transcriptPath)) {
        item.accountLabel = std::move(badge->label);
        item.accountColorName = std::move(badge->colorName);
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<ControlSessionSurface::ActiveSessionSummary> ControlSessionSurface::activeSessionSummaries() const {
  std::vector<ActiveSessionSummary> summaries;
  for (const auto& session : sessionReader_.activeSessions())
    summaries.push_back({session.id, session.projectName, session.eventCount});
  return summaries;
}

bool ControlSessionSurface::isAnySessionWorking() const {
  const auto sessions = sessionReader_.activeSessions();
  return std::any_of(sessions.begin(), sessions.end(), [](const agents::AgentSession& session) {
    return session.phase == Phase::running || session.phase == Phase::compacting;
  });
}

ControlSessionSurface::Stats ControlSessionSurface::stats(
    const std::optional<std::set<std::string>>& allowedSourceAppIds) const {
  Stats stats;
  std::vector<agents::AgentSession> counted;
  for (auto& session : sessionReader_.activeSessions()) {
    const std::string appId(agents::sourceAppId(session.agentSource));
    if (allowedSourceAppIds && !allowedSourceAppIds->contains(appId)) continue;
    stats.activeSubagentCount += session.activeSubagentCount;
    if (session.phase == Phase::compacting) ++stats.compactCount;
    if (session.phase == Phase::running) ++stats.runningSessionCount;
    if (session.phase == Phase::idle && session.activeSubagentCount <= 0) continue;
    stats.sourceAppIds.insert(appId);
    counted.push_back(std::move(session));
  }
  stats.activeSessionCount = static_cast<std::int64_t>(counted.size());
  stats.activeAccountColorNames = accountColorNames(counted);
  return stats;
}

std::vector<std::string> ControlSessionSurface::accountColorNames(
    const std::vector<agents::AgentSession>& sessions) const {
  if (accounts_.extraAccounts().empty()) return {};
  std::set<std::string> owners;
  for (const auto& session : sessions) {
    if (!isClaudeCode(session) || !session.transcriptPath || session.transcriptPath->empty()) continue;
    if (const auto owner = accounts_.account(*session.transcriptPath)) owners.insert(owner->id);
  }
  std::vector<std::string> colorNames;
  for (const auto& account : accounts_.accounts()) {
    if (owners.contains(account.id)) colorNames.push_back(account.colorName);
  }
  return colorNames;
}

}  // namespace tovix::focus
