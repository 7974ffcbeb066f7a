#include "apps/reminders/reminder_prompt_session.h"

#include <algorithm>
#include <cmath>

#include "apps/reminders/hold_first_supported.h"
#include "platform/enum_names.h"
#include "platform/timer_delay.h"

namespace tovix::apps {
namespace {

constexpr std::string_view kPoseKey = "prompt";
constexpr std::string_view kReactionKey = "reaction";
constexpr std::string_view kDedupeKey = "active-reminder";
constexpr double kReactionSeconds = 4;

constexpr auto kResultNames = platform::enumNames<ReminderPromptSession::Result>({
    {ReminderPromptSession::Result::done, "done"},
    {ReminderPromptSession::Result::snooze, "snooze"},
    {ReminderPromptSession::Result::timeout, "timeout"},
});

const mascot::MascotRoutingPolicy kHoldRouting{mascot::MascotRoutingDelivery::settled,
                                               mascot::MascotGraphEntryMode::followPath};
const mascot::MascotRoutingPolicy kReactionRouting{mascot::MascotRoutingDelivery::reflex,
                                                   mascot::MascotGraphEntryMode::startTargetLoop};

TovixAppSurfaceContext::Props surfaceProps(const ReminderPromptSession::Prompt& prompt, double window) {
  TovixAppSurfaceContext::Props props{
      {"title", prompt.title},
      {"primaryLabel", prompt.primaryLabel},
      {"primaryAction", prompt.primaryAction},
      {"secondaryLabel", prompt.secondaryLabel},
      {"secondaryAction", prompt.secondaryAction},
      {"countdownSeconds", window},
  };
  if (prompt.body) props.emplace("body", *prompt.body);
  return props;
}

std::optional<mascot::MascotBehaviorFamily> reactionFor(ReminderPromptSession::Result result) {
  switch (result) {
    case ReminderPromptSession::Result::done: return mascot::MascotBehaviorFamily::celebrate;
    case ReminderPromptSession::Result::snooze: return mascot::MascotBehaviorFamily::error;
    case ReminderPromptSession::Result::timeout: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string_view rawValue(ReminderPromptSession::Result result) { return kResultNames.name(result); }

ReminderPromptSession::ReminderPromptSession(Options options, Now now, Track track, ScheduleTimeout scheduleTimeout)
    : options_(std::move(options)),
      now_(std::move(now)),
      track_(std::move(track)),
      scheduleTimeout_(std::move(scheduleTimeout)) {}

ReminderPromptSession::~ReminderPromptSession() { timeoutTask_.cancel(); }

ReminderPromptSession::ScheduleTimeout ReminderPromptSession::loopTimeout(platform::Executor& loop) {
  return [&loop](double seconds, std::function<void()> fire) {
    return loop.postAfter(platform::clampedTimerDelay(seconds), std::move(fire));
  };
}

void ReminderPromptSession::open(Prompt prompt, double window, const AppRuntimeContext& context,
                                 std::function<void(Result)> onResolved) {
  sequence_.check();
  close();
  prompt_ = std::move(prompt);
  context_ = context;
  onResolved_ = std::move(onResolved);
  openedAt_ = now_();
  context.surfaces.performShow(options_.surfaceId, surfaceProps(*prompt_, window), std::nullopt,
                               std::string(kDedupeKey));
  const std::string pose = holdPerformance(*prompt_, context, true);
  // The session cancels the timer when it closes or goes away, so the fire
  // never outlives it.
  timeoutTask_ = scheduleTimeout_(window, [this] {
    if (prompt_) resolve(Result::timeout, "timeout");
  });
  auto properties = prompt_->analytics;
  properties["app_id"] = options_.appId;
  properties["pose"] = pose;
  track_(diagnostics::AnalyticsEvent::reminderFired, properties);
}

void ReminderPromptSession::resolve(Result result, const std::string& resultName) {
  sequence_.check();
  if (!prompt_ || !context_) return;
  const auto onResolved = std::move(onResolved_);
  const AppRuntimeContext context = *context_;
  auto properties = prompt_->analytics;
  properties["app_id"] = options_.appId;
  properties["result"] = resultName;
  if (openedAt_) {
    properties["prompt_duration_seconds"] = static_cast<std::int64_t>(std::max(0.0, now_() - *openedAt_));
  }
  forget();
  context.surfaces.performHide(options_.surfaceId);
  const double reactionPriority = options_.reactionPriority;
  context.mascot.transactMascotInputs([&](mascot::MascotInputTransaction& transaction) {
    const auto scope = mascot::MascotBehaviorScope::app();
    transaction.clearSourceDedupeKeys.push_back({transaction.source.value_or(""), scope.scopedKey(kPoseKey)});
    if (const auto family = reactionFor(result)) {
      transaction.behavior(*family, reactionPriority, mascot::MascotInputMode::interrupt, kReactionRouting,
                           mascot::MascotInputLifetime::held, std::nullopt, kReactionSeconds,
                           std::string(kReactionKey), scope);
    }
  });
  track_(diagnostics::AnalyticsEvent::reminderResolved, properties);
  if (onResolved) onResolved(result);
}

bool ReminderPromptSession::answer(const std::string& actionId) {
  sequence_.check();
  if (!prompt_) return false;
  if (actionId == prompt_->primaryAction) {
    resolve(Result::done, prompt_->primaryAction);
  } else {
    resolve(Result::snooze, prompt_->secondaryAction);
  }
  return true;
}

void ReminderPromptSession::close() {
  sequence_.check();
  if (prompt_ && context_) {
    context_->surfaces.performHide(options_.surfaceId);
    context_->mascot.clearBehaviorByKey(std::string(kPoseKey), MascotBehaviorScope::app());
    context_->mascot.clearBehaviorByKey(std::string(kReactionKey), MascotBehaviorScope::app());
  }
  forget();
}

void ReminderPromptSession::reassertPerformance() {
  sequence_.check();
  if (prompt_ && context_) holdPerformance(*prompt_, *context_, false);
}

std::string ReminderPromptSession::holdPerformance(const Prompt& prompt, const AppRuntimeContext& context,
                                                   bool pulseWhenMissing) {
  const auto held = holdFirstSupported(context.mascot, prompt.performance, options_.holdPriority,
                                       mascot::MascotInputMode::background, kHoldRouting, std::string(kPoseKey),
                                       MascotBehaviorScope::app());
  if (held) return mascot::inputName(*held);
  const std::string attention =
      mascot::inputName(mascot::MascotInputTarget::behavior(mascot::MascotBehaviorFamily::attention));
  if (!pulseWhenMissing || !context.mascot.supportsInput(attention)) return "none";
  context.mascot.behaviorWithPayloadAndRoutingPolicy(
      {.family = mascot::MascotBehaviorFamily::attention,
       .priority = options_.reactionPriority,
       .mode = mascot::MascotInputMode::interrupt,
       .routingPolicy = kReactionRouting,
       .lifetime = mascot::MascotInputLifetime::pulse,
       .ttlSeconds = kReactionSeconds,
       .dedupeKey = mascot::MascotBehaviorScope::app().scopedKey(kReactionKey)});
  return attention;
}

void ReminderPromptSession::forget() {
  timeoutTask_.cancel();
  timeoutTask_ = {};
  prompt_.reset();
  context_.reset();
  openedAt_.reset();
  onResolved_ = nullptr;
}

}  // namespace tovix::apps
