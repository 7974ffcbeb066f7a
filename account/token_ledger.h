#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "account/app_database.h"
#include "account/token_usage.h"
#include "agents/transcript_files.h"
#include "account/transcript_pass.h"
#include "agents/agent_event.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::account {

// Counts the model tokens the coding agents spend, in the bound account
// database, and keeps running totals for the user interface.
//
// Main thread only. Database work runs on `database` queue (a serial queue);
// results come back to `main`, where a result of an earlier binding is
// dropped.
class TokenLedger {
 public:
  using StartOfDay = std::function<platform::Date(platform::Date now)>;
  struct Environment {
    platform::Executor& main;
    platform::WorkQueue& database;
    const platform::Clock& clock;
    // The start of the local day that contains a time.
    StartOfDay startOfDay;
    agents::TranscriptFiles transcripts;
  };

  static std::shared_ptr<TokenLedger> create(std::shared_ptr<AppDatabase> database, Environment environment);

  void record(const agents::AgentEvent& event);
  void recordTranscript(const TranscriptRequest& request);
  void rebind(std::shared_ptr<AppDatabase> database);
  // 0 when the session has no rows or the read fails. Reads on the calling thread.
  std::int64_t tokensForSession(const std::string& sessionId);

  std::int64_t lifetimeTokens() const { return totals_.lifetimeTokens; }
  std::int64_t todayTokens() const { return totals_.todayTokens; }
  std::int64_t lifetimeInputTokens() const { return totals_.lifetimeInputTokens; }
  std::int64_t lifetimeOutputTokens() const { return totals_.lifetimeOutputTokens; }
  platform::Signal<>& changed() { return changed_; }

 private:
  TokenLedger(std::shared_ptr<AppDatabase> database, Environment environment);

  void recordCodexCumulative(const agents::AgentEvent& event);
  void insert(TokenUsage usage);
  // Adds committed usages to the totals.
  void applyRecorded(const std::vector<TokenUsage>& usages, platform::Date now, platform::Date startOfDay);
  void refreshTotals();
  void scheduleTotalsBackfill(platform::Date startOfDay);
  void apply(const TokenTotals& totals);
  // Runs `work` on the database queue with the bound database; `done` gets
  // its result on the main loop unless the ledger went or was rebound.
  template <class Result>
  void onDatabase(std::function<Result(AppDatabase&)> work, std::function<void(TokenLedger&, Result)> done);

  std::shared_ptr<AppDatabase> database_;
  Environment environment_;
  TokenTotals totals_;
  std::uint64_t generation_ = 0;
  bool totalsBackfillScheduled_ = false;
  // Codex sessions' last cumulative (input, output), in memory only.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> lastCumulativeTokens_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"TokenLedger"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::account
