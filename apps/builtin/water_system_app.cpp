#include "apps/builtin/water_system_app.h"

#include <algorithm>

#include "agents/connectors/accent_colors.h"
#include "apps/builtin/water_manifest.h"
#include "apps/reminders/idle_input.h"
#include "apps/reminders/reminder_prompt_window.h"

namespace tovix::apps {
namespace {

constexpr std::string_view kSurfaceId = "reminder";
constexpr double kDefaultIntervalSeconds = 2700;
constexpr double kShortestIntervalSeconds = 60;

}  // namespace

WaterSystemApp::WaterSystemApp(ReminderPromptSession::Now now, ReminderPromptSession::Track track,
                               std::shared_ptr<const ReminderHoldSource> hold,
                               ReminderPromptSession::ScheduleTimeout scheduleTimeout)
    : now_(now),
      hold_(std::move(hold)),
      session_({.appId = "water"}, now, std::move(track), std::move(scheduleTimeout)),
      cycleStart_(now()) {}

control::AgentDisplayInfo WaterSystemApp::displayInfo() const {
  return {.displayName = "Water", .sfSymbol = "drop.fill", .accentColor = agents::AccentColors::brandOrange};
}

const TovixAppManifest& WaterSystemApp::manifest() const { return waterManifest(); }

const TovixSystemApp::SurfaceDeclarations& WaterSystemApp::nativeSurfaces() const { return waterSurfaces(); }

void WaterSystemApp::start(const AppRuntimeContext& context) {
  sequence_.check();
  context_ = context;
  isStarted_ = true;
  cycleStart_ = now_();
  heldSince_.reset();
}

void WaterSystemApp::stop() {
  sequence_.check();
  session_.close();
  if (context_) context_->surfaces.performClear();
  context_.reset();
  isStarted_ = false;
}

void WaterSystemApp::activate() {
  sequence_.check();
  if (!isStarted_ || session_.prompt() || !context_) return;
  fire(ReminderHoldState::none(), now_(), "menu");
}

void WaterSystemApp::onTimer(const std::string& name) {
  sequence_.check();
  if (name == "tick" && isStarted_) checkDue();
}

void WaterSystemApp::onInput(const std::string& name, const mascot::ConditionValue& value,
                             const AppRuntimeContext& /*context*/) {
  sequence_.check();
  if (name == kIdleInputName) isIdle_ = isTruthy(value);
}

void WaterSystemApp::onMascotChanged(const mascot::MascotRuntimeSnapshot& /*mascot*/) {
  sequence_.check();
  session_.reassertPerformance();
}

void WaterSystemApp::onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                                     const std::optional<agents::AnyCodable>& /*payload*/) {
  sequence_.check();
  if (surfaceId != kSurfaceId) return;
  if (!session_.answer(actionId) && context_) context_->surfaces.performHide(std::string(kSurfaceId));
}

std::optional<platform::Date> WaterSystemApp::nextDueAt() const {
  sequence_.check();
  if (!isStarted_) return std::nullopt;
  return cycleStart_ + interval();
}

double WaterSystemApp::interval() const {
  if (!context_ || !context_->settings.number) return kDefaultIntervalSeconds;
  return std::max(kShortestIntervalSeconds, context_->settings.number("intervalMinutes") * 60);
}

void WaterSystemApp::checkDue() {
  if (session_.prompt() || isIdle_ || !context_) return;
  const platform::Date now = now_();
  if (now - cycleStart_ < interval()) return;
  const ReminderHoldState hold = hold_ ? hold_->reminderHold(now) : ReminderHoldState::none();
  if (hold.kind == ReminderHoldState::Kind::work || hold.kind == ReminderHoldState::Kind::paused) {
    if (!heldSince_) heldSince_ = now;
    return;
  }
  fire(hold, now, std::nullopt);
}

void WaterSystemApp::fire(const ReminderHoldState& hold, platform::Date at, const std::optional<std::string>& trigger) {
  auto prompt = waterPrompt();
  if (trigger) prompt.analytics["trigger"] = *trigger;
  if (heldSince_) {
    prompt.analytics["held_seconds"] = wholeSeconds(at - *heldSince_);
    heldSince_.reset();
  }
  // The session, and with it this callback, goes away with the app.
  session_.open(std::move(prompt), promptWindow(hold, at), *context_,
                [this](ReminderPromptSession::Result) { cycleStart_ = now_(); });
}

}  // namespace tovix::apps
