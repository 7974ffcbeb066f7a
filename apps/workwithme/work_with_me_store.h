#pragma once

#include <filesystem>
#include <optional>

#include "apps/workwithme/persisted_json_file.h"
#include "apps/workwithme/work_flow.h"
#include "apps/workwithme/work_reminder_hold.h"
#include "apps/workwithme/work_session.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::apps {

// The one running or paused work session, the flow begun last, and when
// "work-with-me.json" was last written. It records what the work-with-me app
// tells it and writes the file at once; it never runs the clock. One file
// serves every account. Main thread only.
class WorkWithMeStore {
 public:
  static constexpr const char* kFileName = "work-with-me.json";

  // Reads the file for the last flow and its write time, never the session.
  WorkWithMeStore(std::filesystem::path file, const platform::Clock& clock);
  WorkWithMeStore(const WorkWithMeStore&) = delete;
  WorkWithMeStore& operator=(const WorkWithMeStore&) = delete;

  const std::optional<WorkSession>& activeSession() const { return activeSession_; }
  const std::optional<WorkFlow>& lastFlow() const { return lastFlow_; }
  const std::optional<platform::Date>& persistedWrittenAt() const { return persistedWrittenAt_; }
  // Sets the session without writing (adopting a persisted one, or ending one
  // before write()).
  void setActiveSession(std::optional<WorkSession> session);

  // The session of the file when it is usable (steps, announced index among
  // them); refreshes the write time, and the last flow when the file has one.
  std::optional<WorkSession> loadPersisted();
  // Makes it the active session and its flow the last flow; writes.
  void begin(const WorkSession& session);
  // Takes a changed copy of the active session (same id); writes.
  void replace(const WorkSession& session);
  void markAnnounced(std::int64_t index);
  // Writes with the session still in the file, then forgets it in memory.
  void detach();
  void write();

  // Whether a work or rest step holds reminders at `at`, and until when; none
  // while paused, finished or without a session.
  WorkReminderHold reminderHold(platform::Date at) const;

  platform::Signal<> activeSessionChanged;
  platform::Signal<> lastFlowChanged;
  platform::Signal<> persistedWrittenAtChanged;

 private:
  struct FileRecord {
    std::optional<WorkSession> session;
    std::optional<WorkFlow> lastFlow;
    platform::Date writtenAt = 0;
  };
  std::optional<FileRecord> readFile();
  void setLastFlow(std::optional<WorkFlow> flow);
  void setPersistedWrittenAt(std::optional<platform::Date> date);

  PersistedJsonFile file_;
  const platform::Clock& clock_;
  std::optional<WorkSession> activeSession_;
  std::optional<WorkFlow> lastFlow_;
  std::optional<platform::Date> persistedWrittenAt_;
  platform::SequenceChecker sequence_{"WorkWithMeStore"};
};

}  // namespace tovix::apps
