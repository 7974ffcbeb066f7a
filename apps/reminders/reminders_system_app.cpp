#include "apps/reminders/reminders_system_app.h"

#include <algorithm>
#include <tuple>

#include "agents/connectors/accent_colors.h"
#include "apps/reminders/idle_input.h"
#include "apps/reminders/reminder_math.h"
#include "apps/reminders/reminder_prompt_window.h"
#include "apps/reminders/reminders_manifest.h"

namespace tovix::apps {
namespace {

constexpr std::string_view kSurfaceId = "reminder";
constexpr double kSnoozeSeconds = 600;
constexpr double kLateLineAfterSeconds = 120;
constexpr std::string_view kLatenessKey = "late_seconds";

}  // namespace

RemindersSystemApp::RemindersSystemApp(RemindersStore& store, std::shared_ptr<const ReminderHoldSource> hold,
                                       ReminderPromptSession::Now now, platform::Calendar calendar,
                                       ReminderPromptSession::Track track,
                                       ReminderPromptSession::ScheduleTimeout scheduleTimeout)
    : store_(store),
      hold_(std::move(hold)),
      now_(now),
      calendar_(std::move(calendar)),
      session_({.appId = "reminders"}, std::move(now), std::move(track), std::move(scheduleTimeout)) {}

control::AgentDisplayInfo RemindersSystemApp::displayInfo() const {
  return {.displayName = "Reminders", .sfSymbol = "bell.fill", .accentColor = agents::AccentColors::brandOrange};
}

const TovixAppManifest& RemindersSystemApp::manifest() const { return remindersManifest(); }

const TovixSystemApp::SurfaceDeclarations& RemindersSystemApp::nativeSurfaces() const { return remindersSurfaces(); }

void RemindersSystemApp::start(const AppRuntimeContext& context) {
  sequence_.check();
  context_ = context;
  isStarted_ = true;
}

void RemindersSystemApp::stop() {
  sequence_.check();
  session_.close();
  openReminderId_.reset();
  heldSince_.clear();
  if (context_) context_->surfaces.performClear();
  context_.reset();
  isStarted_ = false;
}

void RemindersSystemApp::onTimer(const std::string& name) {
  sequence_.check();
  if (name == "tick") checkDue();
}

void RemindersSystemApp::onInput(const std::string& name, const mascot::ConditionValue& value,
                                 const AppRuntimeContext& /*context*/) {
  sequence_.check();
  if (name == kIdleInputName) isIdle_ = isTruthy(value);
}

void RemindersSystemApp::onMascotChanged(const mascot::MascotRuntimeSnapshot& /*mascot*/) {
  sequence_.check();
  session_.reassertPerformance();
}

void RemindersSystemApp::onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                                         const std::optional<agents::AnyCodable>& /*payload*/) {
  sequence_.check();
  if (surfaceId != kSurfaceId) return;
  if (!session_.answer(actionId) && context_) context_->surfaces.performHide(std::string(kSurfaceId));
}

RemindersSystemApp::NextDue RemindersSystemApp::nextDue(const UserReminder& reminder) const {
  sequence_.check();
  const platform::Date now = now_();
  const ReminderDue due = effectiveDue(reminder, now);
  const ReminderHoldState hold = holdState(now);
  const bool waits = reminder.schedule.asEvery() && hold.kind == ReminderHoldState::Kind::work && due.at <= hold.until;
  return {due, waits};
}

ReminderDue RemindersSystemApp::effectiveDue(const UserReminder& reminder, platform::Date now) const {
  const bool staleDailySnooze = reminder.snoozedUntil && reminder.schedule.asDaily() &&
                                *reminder.snoozedUntil < now - ReminderMath::kDailyLookBackSeconds;
  if (!reminder.snoozedUntil || staleDailySnooze) return {ReminderMath::scheduledDue(reminder, now, calendar_), false};
  return {*reminder.snoozedUntil, true};
}

ReminderHoldState RemindersSystemApp::holdState(platform::Date now) const {
  return hold_ ? hold_->reminderHold(now) : ReminderHoldState::none();
}

void RemindersSystemApp::checkDue() {
  if (!isStarted_ || !context_) return;
  if (session_.prompt()) {
    if (!openReminderId_) return;
    const UserReminder* open = store_.find(*openReminderId_);
    if (open && open->isOn()) return;
    session_.close();
    openReminderId_.reset();
    return;
  }
  if (isIdle_) return;
  const platform::Date now = now_();
  const ReminderHoldState hold = holdState(now);
  if (hold.kind == ReminderHoldState::Kind::paused) return;

  const UserReminder* chosen = nullptr;
  ReminderDue chosenDue;
  for (const auto& reminder : store_.reminders()) {
    if (!reminder.isOn()) continue;
    const ReminderDue due = effectiveDue(reminder, now);
    if (now < due.at) continue;
    if (reminder.schedule.asEvery() && hold.kind == ReminderHoldState::Kind::work) {
      const auto held = heldSince_.find(reminder.id);
      if (held == heldSince_.end() || held->second < due.at) heldSince_[reminder.id] = now;
      continue;
    }
    // Earliest due first, then the reminder created first; the list order breaks the last tie.
    if (!chosen || std::tie(due.at, reminder.createdAt) < std::tie(chosenDue.at, chosen->createdAt)) {
      chosen = &reminder;
      chosenDue = due;
    }
  }
  if (chosen) open(UserReminder(*chosen), chosenDue, hold, now);
}

void RemindersSystemApp::open(const UserReminder& reminder, const ReminderDue& due, const ReminderHoldState& hold,
                              platform::Date now) {
  if (reminder.schedule.asDaily() && !due.isSnooze) store_.markShown(reminder.id, due.at);
  auto prompt = reminderPrompt(reminder.what);
  const double lateness = std::max(0.0, now - due.at);
  prompt.analytics["kind"] = reminder.what.kindName();
  prompt.analytics["schedule"] = reminder.schedule.typeName();
  if (!reminder.schedule.asEvery()) prompt.analytics[kLatenessKey] = wholeSeconds(lateness);
  if (const auto held = heldSince_.extract(reminder.id); held && held.mapped() >= due.at) {
    prompt.analytics["held_seconds"] = wholeSeconds(now - held.mapped());
  }
  if (const auto* once = reminder.schedule.asOnce(); once && !due.isSnooze && lateness > kLateLineAfterSeconds) {
    prompt.body = ReminderText::late(once->at, now, calendar_);
  }
  const double window = promptWindow(hold, now);
  openReminderId_ = reminder.id;
  const platform::Uuid id = reminder.id;
  session_.open(std::move(prompt), window, *context_,
                [this, id](ReminderPromptSession::Result result) { resolved(result, id); });
}

void RemindersSystemApp::resolved(ReminderPromptSession::Result result, const platform::Uuid& id) {
  if (openReminderId_ == id) openReminderId_.reset();
  const platform::Date now = now_();
  if (result == ReminderPromptSession::Result::snooze) {
    store_.snooze(id, now + kSnoozeSeconds);
  } else {
    store_.markAnswered(id, now);
  }
}

}  // namespace tovix::apps
