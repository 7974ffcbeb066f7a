#include "apps/builtin/break_system_app.h"

#include <algorithm>

#include "agents/connectors/accent_colors.h"
#include "apps/builtin/break_manifest.h"
#include "apps/reminders/idle_input.h"
#include "apps/reminders/reminder_prompt_window.h"

namespace tovix::apps {
namespace {

constexpr std::string_view kSurfaceId = "reminder";
constexpr std::string_view kCueKey = "reminder";
constexpr double kPriority = 80;
constexpr double kShortestMinutes = 1;
constexpr double kDefaultIntervalSeconds = 1800;
constexpr double kDefaultBreakSeconds = 300;
constexpr double kToastSeconds = 5;
constexpr double kFocusCueSeconds = 4;

const mascot::MascotRoutingPolicy kSettled{mascot::MascotRoutingDelivery::settled,
                                           mascot::MascotGraphEntryMode::followPath};

}  // namespace

BreakSystemApp::BreakSystemApp(ReminderPromptSession::Now now, ReminderPromptSession::Track track,
                               std::shared_ptr<const ReminderHoldSource> hold)
    : now_(std::move(now)), track_(std::move(track)), hold_(std::move(hold)), phase_{false, now_()} {}

control::AgentDisplayInfo BreakSystemApp::displayInfo() const {
  return {.displayName = "Break", .sfSymbol = "cup.and.saucer.fill", .accentColor = agents::AccentColors::brandOrange};
}

const TovixAppManifest& BreakSystemApp::manifest() const { return breakManifest(); }

const TovixSystemApp::SurfaceDeclarations& BreakSystemApp::nativeSurfaces() const { return breakSurfaces(); }

void BreakSystemApp::start(const AppRuntimeContext& context) {
  sequence_.check();
  context_ = context;
  isStarted_ = true;
  work();
  idleSince_ = isIdle_ ? std::optional(now_()) : std::nullopt;
}

void BreakSystemApp::stop() {
  sequence_.check();
  if (context_) {
    context_->surfaces.performClear();
    context_->mascot.clearBehaviorByKey(std::string(kCueKey), MascotBehaviorScope::app());
  }
  context_.reset();
  isStarted_ = false;
  work();
}

void BreakSystemApp::activate() {
  sequence_.check();
  if (!isStarted_ || phase_.onBreak || !context_ || isHeld()) return;
  startBreak(*context_, "menu");
}

void BreakSystemApp::onTimer(const std::string& name) {
  sequence_.check();
  if (name != "tick" || !isStarted_) return;
  if (isHeld()) {
    absorbForSession();
    return;
  }
  const double elapsed = now_() - phase_.since;
  if (phase_.onBreak) {
    if (elapsed >= breakLength()) endBreak(!isIdle_);
  } else if (elapsed >= workingInterval()) {
    if (!isIdle_ && context_) {
      startBreak(*context_, std::nullopt);
    } else {
      work();
    }
  }
}

void BreakSystemApp::onInput(const std::string& name, const mascot::ConditionValue& value,
                             const AppRuntimeContext& /*context*/) {
  sequence_.check();
  if (name != kIdleInputName) return;
  const bool idle = isTruthy(value);
  if (idle == isIdle_) return;
  isIdle_ = idle;
  if (idle) {
    idleSince_ = now_();
    return;
  }
  // Time away at least as long as a break counts as the break.
  if (idleSince_ && !phase_.onBreak && now_() - *idleSince_ >= breakLength()) work();
  idleSince_.reset();
}

void BreakSystemApp::onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                                     const std::optional<agents::AnyCodable>& /*payload*/) {
  sequence_.check();
  if (surfaceId != kSurfaceId || actionId != "skip") return;
  if (isStarted_ && phase_.onBreak) {
    skipBreak();
  } else if (context_) {
    context_->surfaces.performHide(std::string(kSurfaceId));
  }
}

std::optional<platform::Date> BreakSystemApp::nextBreakAt() const {
  sequence_.check();
  if (!isStarted_ || phase_.onBreak) return std::nullopt;
  return phase_.since + workingInterval();
}

std::optional<platform::Date> BreakSystemApp::breakEndsAt() const {
  sequence_.check();
  if (!isOnBreak()) return std::nullopt;
  return phase_.since + breakLength();
}

double BreakSystemApp::breakLength() const { return minutesSetting("breakMinutes", kDefaultBreakSeconds); }

double BreakSystemApp::workingInterval() const { return minutesSetting("intervalMinutes", kDefaultIntervalSeconds); }

double BreakSystemApp::minutesSetting(const std::string& name, double fallbackSeconds) const {
  if (!context_ || !context_->settings.number) return fallbackSeconds;
  return std::max(context_->settings.number(name), kShortestMinutes) * 60;
}

bool BreakSystemApp::isHeld() const {
  return hold_ && hold_->reminderHold(now_()).kind != ReminderHoldState::Kind::none;
}

void BreakSystemApp::absorbForSession() {
  if (phase_.onBreak) {
    hidePromptAndRestCue();
    trackBreakEvent("absorbed");
  }
  work();
}

void BreakSystemApp::startBreak(const AppRuntimeContext& context, const std::optional<std::string>& trigger) {
  const double planned = breakLength();
  context.surfaces.performShow(std::string(kSurfaceId), breakPromptProps(), std::nullopt,
                               std::string("active-reminder"));
  context.mascot.behaviorWithPayloadAndRoutingPolicy(
      {.family = mascot::MascotBehaviorFamily::rest,
       .priority = kPriority,
       .mode = mascot::MascotInputMode::background,
       .routingPolicy = kSettled,
       .lifetime = mascot::MascotInputLifetime::held,
       .dedupeKey = mascot::MascotBehaviorScope::app().scopedKey(kCueKey)});
  phase_ = {true, now_()};
  diagnostics::AnalyticsProperties fired = {{"app_id", id()}, {"kind", "break_start"}};
  if (trigger) fired["trigger"] = *trigger;
  track_(diagnostics::AnalyticsEvent::reminderFired, fired);
  trackBreakEvent("started", planned);
}

void BreakSystemApp::endBreak(bool announce) {
  if (context_) context_->surfaces.performHide(std::string(kSurfaceId));
  trackBreakEvent("completed");
  if (announce && context_) {
    context_->surfaces.performSpawn("tovix.toast", breakOverToastProps(), kToastSeconds, std::nullopt);
    context_->mascot.behaviorWithPayloadAndRoutingPolicy(
        {.family = mascot::MascotBehaviorFamily::focus,
         .priority = kPriority,
         .mode = mascot::MascotInputMode::interrupt,
         .routingPolicy = kSettled,
         .lifetime = mascot::MascotInputLifetime::held,
         .ttlSeconds = kFocusCueSeconds,
         .dedupeKey = mascot::MascotBehaviorScope::app().scopedKey(kCueKey)});
  } else if (context_) {
    context_->mascot.clearBehaviorByKey(std::string(kCueKey), MascotBehaviorScope::app());
  }
  work();
}

void BreakSystemApp::skipBreak() {
  trackBreakEvent("skipped");
  hidePromptAndRestCue();
  work();
}

void BreakSystemApp::hidePromptAndRestCue() {
  if (!context_) return;
  context_->surfaces.performHide(std::string(kSurfaceId));
  context_->mascot.clearBehaviorByKey(std::string(kCueKey), MascotBehaviorScope::app());
}

void BreakSystemApp::trackBreakEvent(const std::string& event, std::optional<double> plannedDuration) {
  diagnostics::AnalyticsProperties properties = {{"app_id", id()}, {"event", event}};
  if (plannedDuration) properties["planned_duration_seconds"] = wholeSeconds(*plannedDuration);
  if (phase_.onBreak) properties["duration_seconds"] = wholeSeconds(now_() - phase_.since);
  track_(diagnostics::AnalyticsEvent::breakSessionEvent, properties);
  if (event != "started") {
    track_(diagnostics::AnalyticsEvent::reminderResolved, {{"app_id", id()}, {"result", event}});
  }
}

}  // namespace tovix::apps
