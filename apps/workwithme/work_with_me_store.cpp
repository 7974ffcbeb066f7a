#include "apps/workwithme/work_with_me_store.h"

#include "apps/workwithme/work_flow_json.h"
#include "platform/json_members.h"
#include "platform/json_reader.h"
#include "platform/log.h"

namespace tovix::apps {

WorkWithMeStore::WorkWithMeStore(std::filesystem::path file, const platform::Clock& clock)
    : file_(std::move(file)), clock_(clock) {
  if (auto record = readFile()) {
    lastFlow_ = std::move(record->lastFlow);
    persistedWrittenAt_ = record->writtenAt;
  }
}

std::optional<WorkWithMeStore::FileRecord> WorkWithMeStore::readFile() {
  const auto document = file_.read();
  if (!document) return std::nullopt;
  try {
    const platform::JsonObjectReader reader(*document);
    FileRecord record;
    record.writtenAt = platform::requiredMember<double>(reader, "writtenAt");
    if (const auto* session = reader.find("session")) record.session = workSessionFromJson(*session);
    if (const auto* flow = reader.find("lastFlow")) record.lastFlow = flow->get<WorkFlow>();
    return record;
  } catch (const std::exception&) {
    file_.markUnusable();
    return std::nullopt;
  }
}

void WorkWithMeStore::setActiveSession(std::optional<WorkSession> session) {
  sequence_.check();
  if (session == activeSession_) return;
  activeSession_ = std::move(session);
  activeSessionChanged.emit();
}

void WorkWithMeStore::setLastFlow(std::optional<WorkFlow> flow) {
  if (flow == lastFlow_) return;
  lastFlow_ = std::move(flow);
  lastFlowChanged.emit();
}

void WorkWithMeStore::setPersistedWrittenAt(std::optional<platform::Date> date) {
  if (date == persistedWrittenAt_) return;
  persistedWrittenAt_ = date;
  persistedWrittenAtChanged.emit();
}

std::optional<WorkSession> WorkWithMeStore::loadPersisted() {
  sequence_.check();
  auto record = readFile();
  setPersistedWrittenAt(record ? std::optional(record->writtenAt) : std::nullopt);
  if (!record) return std::nullopt;
  if (record->lastFlow) setLastFlow(record->lastFlow);
  const auto& session = record->session;
  if (!session || session->steps.empty() || session->announcedStepIndex < 0 ||
      session->announcedStepIndex >= static_cast<std::int64_t>(session->steps.size())) {
    return std::nullopt;
  }
  return session;
}

void WorkWithMeStore::begin(const WorkSession& session) {
  setActiveSession(session);
  setLastFlow(session.flow);
  write();
}

void WorkWithMeStore::replace(const WorkSession& session) {
  if (!activeSession_ || activeSession_->id != session.id || *activeSession_ == session) return;
  setActiveSession(session);
  write();
}

void WorkWithMeStore::markAnnounced(std::int64_t index) {
  if (!activeSession_ || activeSession_->announcedStepIndex == index) return;
  WorkSession copy = *activeSession_;
  copy.announcedStepIndex = index;
  setActiveSession(std::move(copy));
  write();
}

void WorkWithMeStore::detach() {
  if (!activeSession_) return;
  write();
  setActiveSession(std::nullopt);
}

void WorkWithMeStore::write() {
  sequence_.check();
  const platform::Date writtenAt = clock_.now();
  nlohmann::json document = nlohmann::json::object();
  document["version"] = 1;
  document["writtenAt"] = writtenAt;
  if (activeSession_) document["session"] = workSessionJson(*activeSession_);
  if (lastFlow_) document["lastFlow"] = *lastFlow_;
  if (const std::error_code error = file_.write(document, writtenAt)) {
    platform::consoleLine("Work with me could not save its session: " + error.message());
    return;
  }
  setPersistedWrittenAt(writtenAt);
}

WorkReminderHold WorkWithMeStore::reminderHold(platform::Date at) const {
  if (!activeSession_ || activeSession_->pausedAt) return {};
  const WorkSessionPosition position = activeSession_->position(at);
  const auto* step = position.step();
  if (!step) return {};
  const bool rest = activeSession_->steps[static_cast<std::size_t>(step->index)].kind == WorkStep::Kind::rest;
  return {rest ? WorkReminderHold::Kind::rest : WorkReminderHold::Kind::work, step->endsAt};
}

}  // namespace tovix::apps
