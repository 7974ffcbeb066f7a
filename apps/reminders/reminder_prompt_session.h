#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/model/app_runtime_context.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "mascot/behavior/mascot_input_target.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// One reminder prompt at a time for the app that owns it: the prompt surface
// with a countdown, a fitting pose held while it is open, and the answer
// (done, snooze or time-out) with its reaction and analytics. Main thread only.
class ReminderPromptSession {
 public:
  struct Prompt {
    std::string title;
    std::optional<std::string> body;
    std::string primaryLabel;
    // Answering with this action counts as done; anything else as snooze.
    std::string primaryAction;
    std::string secondaryLabel;
    std::string secondaryAction;
    // Poses to hold while open, most wanted first.
    std::vector<mascot::MascotInputTarget> performance;
    // Added to both events of the prompt.
    diagnostics::AnalyticsProperties analytics = diagnostics::AnalyticsProperties::object();
  };

  enum class Result { done, snooze, timeout };

  using Now = std::function<platform::Date()>;
  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;
  // Runs `fire` on the main thread after `seconds` unless the handle is cancelled.
  using ScheduleTimeout = std::function<platform::TimerHandle(double seconds, std::function<void()> fire)>;

  struct Options {
    std::string appId;
    std::string surfaceId = "reminder";
    double holdPriority = 82;
    double reactionPriority = 86;
  };

  ReminderPromptSession(Options options, Now now, Track track, ScheduleTimeout scheduleTimeout);
  ~ReminderPromptSession();
  ReminderPromptSession(const ReminderPromptSession&) = delete;
  ReminderPromptSession& operator=(const ReminderPromptSession&) = delete;

  // Time-outs on `loop`'s timers.
  static ScheduleTimeout loopTimeout(platform::Executor& loop);

  const std::optional<Prompt>& prompt() const { return prompt_; }
  // Withdraws an open prompt silently, then shows this one for `window` seconds.
  void open(Prompt prompt, double window, const AppRuntimeContext& context, std::function<void(Result)> onResolved);
  // Answers the open prompt; `resultName` is reported as "result". Does
  // nothing when no prompt is open.
  void resolve(Result result, const std::string& resultName);
  // Answers the open prompt from its surface: the primary action is done,
  // any other (the Escape dismissal among them) a snooze. False when no
  // prompt is open.
  bool answer(const std::string& actionId);
  // Withdraws the open prompt without an answer, an event or a call to its owner.
  void close();
  // Holds the prompt's pose again after the mascot changed.
  void reassertPerformance();

 private:
  std::string holdPerformance(const Prompt& prompt, const AppRuntimeContext& context, bool pulseWhenMissing);
  void forget();

  Options options_;
  Now now_;
  Track track_;
  ScheduleTimeout scheduleTimeout_;
  std::optional<Prompt> prompt_;
  std::optional<AppRuntimeContext> context_;
  std::optional<platform::Date> openedAt_;
  std::function<void(Result)> onResolved_;
  platform::TimerHandle timeoutTask_;
  platform::SequenceChecker sequence_{"ReminderPromptSession"};
};

std::string_view rawValue(ReminderPromptSession::Result result);

}  // namespace tovix::apps
