#pragma once

#include <memory>
#include <optional>

#include "apps/model/tovix_system_app.h"
#include "apps/reminders/reminder_hold.h"
#include "apps/reminders/reminder_prompt_session.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The built-in app "break": every working interval it shows a break prompt and
// rests the mascot, and when the break length has passed it says the break is
// over. Time away, a work session or a paused mascot count as the break.
// Main thread only.
class BreakSystemApp final : public TovixSystemApp {
 public:
  struct Phase {
    bool onBreak = false;
    platform::Date since = 0;
    friend bool operator==(const Phase&, const Phase&) = default;
  };

  // Without `hold` only idleness restarts the working period.
  BreakSystemApp(ReminderPromptSession::Now now, ReminderPromptSession::Track track,
                 std::shared_ptr<const ReminderHoldSource> hold);

  std::string id() const override { return "break"; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppCategory appCategory() const override { return AppCategory::companions; }
  const SurfaceDeclarations& nativeSurfaces() const override;
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void activate() override;
  void onTimer(const std::string& name) override;
  void onInput(const std::string& name, const mascot::ConditionValue& value, const AppRuntimeContext& context) override;
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<agents::AnyCodable>& payload) override;

  // For the dashboard.
  std::optional<platform::Date> nextBreakAt() const;
  std::optional<platform::Date> breakEndsAt() const;
  bool isOnBreak() const { return isStarted_ && phase_.onBreak; }

 private:
  double breakLength() const;
  double workingInterval() const;
  double minutesSetting(const std::string& name, double fallbackSeconds) const;
  bool isHeld() const;
  void absorbForSession();
  void startBreak(const AppRuntimeContext& context, const std::optional<std::string>& trigger);
  void endBreak(bool announce);
  void skipBreak();
  void hidePromptAndRestCue();
  void trackBreakEvent(const std::string& event, std::optional<double> plannedDuration = std::nullopt);
  void work() { phase_ = {false, now_()}; }

  ReminderPromptSession::Now now_;
  ReminderPromptSession::Track track_;
  std::shared_ptr<const ReminderHoldSource> hold_;
  bool isStarted_ = false;
  std::optional<AppRuntimeContext> context_;
  Phase phase_;
  bool isIdle_ = false;
  std::optional<platform::Date> idleSince_;
  platform::SequenceChecker sequence_{"BreakSystemApp"};
};

}  // namespace tovix::apps
