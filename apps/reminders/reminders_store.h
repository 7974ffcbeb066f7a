#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/reminders/reminders_file.h"
#include "apps/reminders/user_reminder.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::apps {

// The user's own reminders, in the order they were added, kept in
// "reminders.json". Every change is saved at once; changes the user makes are
// reported to analytics, those of the reminders app are not. Main thread only.
class RemindersStore {
 public:
  using Now = std::function<platform::Date()>;
  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;

  static constexpr std::size_t kMaxReminders = 20;

  RemindersStore(std::filesystem::path fileURL, Now now, Track track);

  const std::vector<UserReminder>& reminders() const { return reminders_; }
  const UserReminder* find(const platform::Uuid& id) const;
  // Fires after every change of the list.
  platform::Signal<>& changed() { return changed_; }

  // The new reminder; nothing when the list is full, the words are empty or
  // a one-off time is not in the future.
  std::optional<UserReminder> add(const ReminderWhat& what, const ReminderSchedule& schedule);
  // True when the reminder exists and the edit is valid, changed or not.
  bool update(const platform::Uuid& id, const ReminderWhat& what, const ReminderSchedule& schedule);
  // True when the reminder is in the asked state afterwards.
  bool setOn(const platform::Uuid& id, bool on);
  void remove(const platform::Uuid& id);

  // What the reminders app records of a prompt.
  void markShown(const platform::Uuid& id, platform::Date due);
  void snooze(const platform::Uuid& id, platform::Date until);
  void markAnswered(const platform::Uuid& id, platform::Date at);

  // Reports a change the user made to a built-in reminder app (water, break).
  void trackBuiltInChange(const std::string& action, const std::string& appId,
                          const diagnostics::AnalyticsProperties& extra = diagnostics::AnalyticsProperties::object());

 private:
  std::optional<ReminderSchedule> validated(const ReminderSchedule& schedule) const;
  void write();
  void trackListChange(const std::string& action, const UserReminder& reminder,
                       const diagnostics::AnalyticsProperties& extra = diagnostics::AnalyticsProperties::object());
  void mutate(const platform::Uuid& id, const std::function<void(UserReminder&)>& change);
  std::vector<UserReminder>::iterator position(const platform::Uuid& id);

  RemindersFile file_;
  Now now_;
  Track track_;
  std::vector<UserReminder> reminders_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"RemindersStore"};
};

}  // namespace tovix::apps
