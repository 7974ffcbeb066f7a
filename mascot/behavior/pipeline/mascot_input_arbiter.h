#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_attention_gate.h"
#include "mascot/behavior/mascot_input_transaction.h"
#include "mascot/behavior/mascot_resolved_input_frame.h"
#include "mascot/behavior/pipeline/mascot_arbiter_timeline.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {
class AnalyticsService;
}

namespace tovix::mascot {

// The one place requested mascot inputs live between submission and
// delivery. It keeps the live requests, lets a request replace those of its
// source with its dedupe key, lets requests lapse at their expiry (a pulse
// whose reaction is still pending up to `reactionHoldSeconds` later), applies
// the attention gate, picks the winner and publishes one resolved frame to
// its sink after every change.
//
// Every operation takes `now`, the instant that stands for the current time;
// expiry timers pass the instant they were set for. Main thread only.
class MascotInputArbiter {
 public:
  static constexpr double reactionHoldSeconds = 30;

  using AttentionProvider = std::function<MascotAttentionGate()>;
  // Starts a main-loop timer that runs `fire` after `interval` seconds unless
  // the returned handle is cancelled first.
  using ExpiryScheduler =
      std::function<platform::TimerHandle(const std::string& id, double interval, std::function<void()> fire)>;
  using ReactionPending = std::function<bool(const std::string& requestId)>;

  // Timers on `main`.
  static ExpiryScheduler defaultExpiryScheduler(platform::Executor& main);

  // `clock` dates the analytics counts; `analytics` may be null (nothing is
  // counted).
  MascotInputArbiter(MascotResolvedInputSink& resolvedInputSink, AttentionProvider attention,
                     ExpiryScheduler expiryScheduler, const platform::Clock& clock,
                     diagnostics::AnalyticsService* analytics);
  MascotInputArbiter(const MascotInputArbiter&) = delete;
  MascotInputArbiter& operator=(const MascotInputArbiter&) = delete;

  // Whether the mascot's reaction to a request is still playing; no until set.
  void setReactionPending(ReactionPending isReactionPending) { isReactionPending_ = std::move(isReactionPending); }

  // Clears, then stores; publishes when it holds a request or a clear removed
  // something.
  void apply(const MascotInputTransaction& transaction, platform::Date now);
  // Stores one request and always publishes.
  void submit(const MascotRequestedInput& request, platform::Date now);
  void clear(const std::string& id, platform::Date now);
  // The key in its scoped form.
  void clear(const std::string& source, const std::string& dedupeKey, platform::Date now);
  void clearSource(const std::string& source, platform::Date now);
  void reset(platform::Date now);
  // The mascot finished these reactions: their pulses end.
  void reactionFinished(const std::set<std::string>& requestIds, platform::Date now);
  // A new mascot runtime: action requests end, behaviours stay. Always
  // publishes.
  void runtimeMascotDidCommit(platform::Date now);
  // Publishes the current requests again, without dropping lapsed ones.
  void republish(platform::Date now);
  // Drops lapsed requests; publishes nothing.
  void expire(platform::Date now);

  const std::optional<MascotRequestedInput>& resolvedWinner() const { return resolvedWinner_; }
  const std::vector<MascotRequestedInput>& requestedInputs() const { return requests_; }

 private:
  using Predicate = std::function<bool(const MascotRequestedInput&)>;

  void store(const MascotRequestedInput& request, platform::Date now);
  void scheduleExpiry(const MascotRequestedInput& request, platform::Date now);
  void expiryFired(const std::string& id, platform::Date expiresAt);
  // Removes the matching requests and cancels their timers; how many went.
  std::size_t removeWhere(const Predicate& matches);
  void cancelTask(const std::string& id);
  bool isHeldForReaction(const MascotRequestedInput& request, platform::Date now) const;
  bool isLive(const MascotRequestedInput& request, platform::Date now) const;
  MascotResolvedInputFrame resolveRequestedInputs(platform::Date now) const;
  MascotResolvedBehaviorInputs behaviorSnapshot(const std::vector<MascotRequestedInput>& delivered,
                                                platform::Date now) const;
  void resolveAndPublish(platform::Date now);
  // The lapse pass, then resolution and publication.
  void settle(platform::Date now);
  void recordAnalytics(const MascotRequestedInput& request) const;

  MascotResolvedInputSink& sink_;
  AttentionProvider attention_;
  ExpiryScheduler expiryScheduler_;
  const platform::Clock& clock_;
  diagnostics::AnalyticsService* analytics_;
  ReactionPending isReactionPending_ = [](const std::string&) { return false; };

  // In the order they were first stored; the order of the active list.
  std::vector<MascotRequestedInput> requests_;
  std::map<std::string, platform::TimerHandle> expiryTasks_;
  MascotArbiterTimeline timeline_;
  std::optional<MascotRequestedInput> resolvedWinner_;
  // Timers that fire after the arbiter is gone find this closed.
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"MascotInputArbiter"};
};

}  // namespace tovix::mascot
