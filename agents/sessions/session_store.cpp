#include "agents/sessions/session_store.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace tovix::agents {
namespace {

using Case = AgentSessionEvent::Kind::Case;
using Phase = AgentSession::Phase;
using Status = AgentSession::Status;

bool opensSession(Case kind) {
  return kind == Case::started || kind == Case::running || kind == Case::compacting || kind == Case::subagentStarted;
}

// The phase that an event opening a session gives it.
Phase openingPhase(Case kind) {
  switch (kind) {
    case Case::started:
      return Phase::idle;
    case Case::compacting:
      return Phase::compacting;
    default:
      return Phase::running;
  }
}

AgentSessionActivity::Phase activityPhase(Phase phase) {
  switch (phase) {
    case Phase::idle:
      return AgentSessionActivity::Phase::idle;
    case Phase::running:
      return AgentSessionActivity::Phase::running;
    case Phase::compacting:
      return AgentSessionActivity::Phase::compacting;
  }
  return AgentSessionActivity::Phase::idle;
}

}  // namespace

SessionStore::SessionStore(SessionsFile& file, BundleIdLookup bundleIdLookup, platform::Executor* saveLoop)
    : file_(file), bundleIdLookup_(std::move(bundleIdLookup)) {
  if (saveLoop) save_.emplace(*saveLoop, kSaveDelay, [this] { writeForOwner(); });
  replaceWithLoaded(file_.load());
}

SessionStore::~SessionStore() { flushSave(); }

void SessionStore::flushSave() {
  sequence_.check();
  if (save_) save_->flush();
}

void SessionStore::writeForOwner() { file_.save(sessions_, saveOwner_); }

void SessionStore::recordSessionEvent(const AgentSessionEvent& event) {
  sequence_.check();
  const Case kind = event.kind.value;
  const auto found =
      std::find_if(sessions_.begin(), sessions_.end(), [&](const AgentSession& s) { return s.id == event.sessionId; });
  if (found == sessions_.end()) {
    if (!opensSession(kind)) return;
    sessions_.insert(sessions_.begin(), newSession(event));
    saveAndAnnounce();
    notifyPhasesChanged();
    return;
  }

  AgentSession& session = *found;
  recordIntoExisting(session, event);
  if (session.status == Status::ended) {
    if (!opensSession(kind)) {
      saveAndAnnounce();
      return;
    }
    session.status = Status::active;
    session.phase = openingPhase(kind);
    session.activeSubagentCount = 0;
  }

  session.activityDetail = event.activityDetail;
  switch (kind) {
    case Case::started:
      session.phase = Phase::idle;
      break;
    case Case::running:
      session.phase = Phase::running;
      break;
    case Case::compacting:
      session.phase = Phase::compacting;
      break;
    case Case::idle:
      session.phase = Phase::idle;
      break;
    case Case::ended:
      endSession(session);
      break;
    case Case::subagentStarted:
      session.phase = Phase::running;
      if (event.kind.subagentId) {
        auto& ids = activeSubagentIds_[session.id];
        ids.insert(*event.kind.subagentId);
        session.activeSubagentCount = static_cast<std::int64_t>(ids.size());
      } else {
        ++session.activeSubagentCount;
      }
      break;
    case Case::subagentStopped:
      if (event.kind.subagentId) {
        const auto ids = activeSubagentIds_.find(session.id);
        if (ids != activeSubagentIds_.end()) ids->second.erase(*event.kind.subagentId);
        session.activeSubagentCount =
            ids == activeSubagentIds_.end() ? 0 : static_cast<std::int64_t>(ids->second.size());
      } else {
        session.activeSubagentCount = std::max<std::int64_t>(0, session.activeSubagentCount - 1);
      }
      session.phase = session.activeSubagentCount > 0 ? Phase::running : Phase::idle;
      break;
  }
  saveAndAnnounce();
  notifyPhasesChanged();
}

std::vector<AgentSession> SessionStore::activeSessions() const {
  sequence_.check();
  std::vector<AgentSession> active;
  std::copy_if(sessions_.begin(), sessions_.end(), std::back_inserter(active),
               [](const AgentSession& s) { return s.status == Status::active; });
  return active;
}

std::vector<AgentSessionActivity> SessionStore::activity(AgentSource source) const {
  sequence_.check();
  std::vector<AgentSessionActivity> activities;
  for (const auto& session : sessions_) {
    if (session.status != Status::active || session.agentSource != source) continue;
    activities.push_back({.sessionId = session.id,
                          .phase = activityPhase(session.phase),
                          .detail = session.phase == Phase::running ? session.activityDetail
                                                                    : AgentSessionActivity::Detail::other});
  }
  std::stable_sort(activities.begin(), activities.end(),
                   [](const auto& a, const auto& b) { return a.sessionId < b.sessionId; });
  return activities;
}

bool SessionStore::endSessions(const std::set<std::string>& ids) {
  sequence_.check();
  if (ids.empty() || sessions_.empty()) return false;
  bool changed = false;
  for (auto& session : sessions_) {
    if (session.status != Status::active || !ids.contains(session.id)) continue;
    endSession(session);
    changed = true;
  }
  if (!changed) return false;
  saveAndAnnounce();
  notifyPhasesChanged();
  return true;
}

void SessionStore::clearInMemorySessions() {
  sequence_.check();
  flushSave();
  if (sessions_.empty()) return;
  sessions_.clear();
  activeSubagentIds_.clear();
  sessionsChanged_.emit();
  notifyPhasesChanged();
}

void SessionStore::reloadFromStorage(const std::string& userId) {
  sequence_.check();
  flushSave();
  replaceWithLoaded(file_.load(userId));
  sessionsChanged_.emit();
  notifyPhasesChanged();
}

platform::Uuid SessionStore::observePhases(std::function<void()> observer) {
  sequence_.check();
  const auto id = platform::Uuid::random();
  phaseObservers_.emplace(id, std::move(observer));
  return id;
}

void SessionStore::removePhaseObserver(const platform::Uuid& id) { phaseObservers_.erase(id); }

void SessionStore::replaceWithLoaded(std::vector<AgentSession> loaded) {
  sessions_ = std::move(loaded);
  const auto cleanup = normalizeLoadedSessions(sessions_);
  for (const auto& id : cleanup.wereRunningIds) activeSubagentIds_.erase(id);
  if (cleanup.changed) file_.save(sessions_);
}

void SessionStore::endSession(AgentSession& session) {
  session.status = Status::ended;
  session.phase = Phase::idle;
  session.activeSubagentCount = 0;
  activeSubagentIds_.erase(session.id);
}

void SessionStore::recordIntoExisting(AgentSession& session, const AgentSessionEvent& event) {
  ++session.eventCount;
  session.lastEventAt = event.occurredAt;
  if (event.toolName) {
    session.lastToolName = event.toolName;
    session.lastToolDetail = event.toolDetail;
  }
  if (event.source != AgentSource::unknown) session.agentSource = event.source;
  if (event.transcriptPath && !session.transcriptPath) session.transcriptPath = event.transcriptPath;
  if (event.terminalPid) {
    session.terminalPid = event.terminalPid;
    session.terminalBundleId = resolveBundleId(event.terminalPid);
  }
  if (event.shellPid) session.shellPid = event.shellPid;
}

AgentSession SessionStore::newSession(const AgentSessionEvent& event) const {
  return {.id = event.sessionId,
          .projectDir = event.projectDir,
          .projectName = event.projectName,
          .agentSource = event.source,
          .status = Status::active,
          .phase = openingPhase(event.kind.value),
          .eventCount = 1,
          .startedAt = event.occurredAt,
          .lastEventAt = event.occurredAt,
          .terminalPid = event.terminalPid,
          .terminalBundleId = resolveBundleId(event.terminalPid),
          .shellPid = event.shellPid,
          .transcriptPath = event.transcriptPath,
          .activityDetail = event.activityDetail};
}

void SessionStore::saveAndAnnounce() {
  if (!save_) {
    file_.save(sessions_);
  } else if (!save_->scheduled()) {
    saveOwner_ = file_.currentOwner();
    save_->request();
  }
  sessionsChanged_.emit();
}

void SessionStore::notifyPhasesChanged() {
  if (onPhasesChanged) onPhasesChanged();
  const auto observers = phaseObservers_;
  for (const auto& [id, observer] : observers) observer();
}

std::optional<std::string> SessionStore::resolveBundleId(std::optional<std::int64_t> pid) const {
  if (!pid || !bundleIdLookup_ || *pid <= 0 ||
      *pid > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return bundleIdLookup_(static_cast<std::int32_t>(*pid));
}

}  // namespace tovix::agents
