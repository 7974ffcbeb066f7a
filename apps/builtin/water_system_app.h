#pragma once

#include <memory>
#include <optional>

#include "apps/model/tovix_system_app.h"
#include "apps/reminders/reminder_hold.h"
#include "apps/reminders/reminder_prompt_session.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The built-in app "water": every interval it asks the user to drink while the
// mascot drinks. The reminder waits while the user is idle, the mascot is
// paused or a work step runs; each answer starts the next interval.
// Main thread only.
class WaterSystemApp final : public TovixSystemApp {
 public:
  // Without `hold` the reminder waits only for idleness.
  WaterSystemApp(ReminderPromptSession::Now now, ReminderPromptSession::Track track,
                 std::shared_ptr<const ReminderHoldSource> hold,
                 ReminderPromptSession::ScheduleTimeout scheduleTimeout);

  std::string id() const override { return "water"; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppCategory appCategory() const override { return AppCategory::companions; }
  const SurfaceDeclarations& nativeSurfaces() const override;
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void activate() override;
  void onTimer(const std::string& name) override;
  void onInput(const std::string& name, const mascot::ConditionValue& value, const AppRuntimeContext& context) override;
  void onMascotChanged(const mascot::MascotRuntimeSnapshot& mascot) override;
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<agents::AnyCodable>& payload) override;

  // For the dashboard: when the next reminder is due; absent while stopped.
  std::optional<platform::Date> nextDueAt() const;
  const ReminderPromptSession& session() const { return session_; }

 private:
  double interval() const;
  void checkDue();
  void fire(const ReminderHoldState& hold, platform::Date at, const std::optional<std::string>& trigger);

  ReminderPromptSession::Now now_;
  std::shared_ptr<const ReminderHoldSource> hold_;
  ReminderPromptSession session_;
  bool isStarted_ = false;
  std::optional<AppRuntimeContext> context_;
  bool isIdle_ = false;
  platform::Date cycleStart_;
  std::optional<platform::Date> heldSince_;
  platform::SequenceChecker sequence_{"WaterSystemApp"};
};

}  // namespace tovix::apps
