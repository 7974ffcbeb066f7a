#pragma once

#include <map>
#include <memory>
#include <optional>

#include "apps/model/tovix_system_app.h"
#include "apps/reminders/reminder_hold.h"
#include "apps/reminders/reminder_prompt_session.h"
#include "apps/reminders/reminders_store.h"
#include "platform/calendar.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The built-in app "reminders": every tick it opens the prompt of the one
// reminder that is due, and records the user's answer in the store.
// Reminders wait while the user is idle, while the mascot is paused and
// (interval reminders) during a work step. Main thread only.
class RemindersSystemApp final : public TovixSystemApp {
 public:
  struct NextDue {
    ReminderDue due;
    // An interval reminder that will wait for the coming break.
    bool waitsForBreak = false;
  };

  // `store` must outlive the app; without `hold` reminders wait only for idleness.
  RemindersSystemApp(RemindersStore& store, std::shared_ptr<const ReminderHoldSource> hold,
                     ReminderPromptSession::Now now, platform::Calendar calendar, ReminderPromptSession::Track track,
                     ReminderPromptSession::ScheduleTimeout scheduleTimeout);

  std::string id() const override { return "reminders"; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppCategory appCategory() const override { return AppCategory::companions; }
  const SurfaceDeclarations& nativeSurfaces() const override;
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void onTimer(const std::string& name) override;
  void onInput(const std::string& name, const mascot::ConditionValue& value, const AppRuntimeContext& context) override;
  void onMascotChanged(const mascot::MascotRuntimeSnapshot& mascot) override;
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<agents::AnyCodable>& payload) override;

  // For the dashboard: when the reminder is next due.
  NextDue nextDue(const UserReminder& reminder) const;
  const ReminderPromptSession& session() const { return session_; }

 private:
  ReminderDue effectiveDue(const UserReminder& reminder, platform::Date now) const;
  ReminderHoldState holdState(platform::Date now) const;
  void checkDue();
  void open(const UserReminder& reminder, const ReminderDue& due, const ReminderHoldState& hold, platform::Date now);
  void resolved(ReminderPromptSession::Result result, const platform::Uuid& id);

  RemindersStore& store_;
  std::shared_ptr<const ReminderHoldSource> hold_;
  ReminderPromptSession::Now now_;
  platform::Calendar calendar_;
  ReminderPromptSession session_;
  bool isStarted_ = false;
  std::optional<AppRuntimeContext> context_;
  bool isIdle_ = false;
  std::optional<platform::Uuid> openReminderId_;
  // Interval reminders found due during a work step: when first held.
  std::map<platform::Uuid, platform::Date> heldSince_;
  platform::SequenceChecker sequence_{"RemindersSystemApp"};
};

}  // namespace tovix::apps
