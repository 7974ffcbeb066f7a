#include "account/token_ledger.h"

#include <algorithm>

#include "account/token_ledger_tables.h"
#include "platform/log.h"

namespace tovix::account {

namespace {

constexpr const char* kLedgerLogComponent = "TokenLedger";
constexpr const char* kUnknown = "unknown";

void logFailure(const std::string& what, const std::exception& error) {
  platform::logLine(kLedgerLogComponent, what + " failed: " + error.what());
}

}  // namespace

std::shared_ptr<TokenLedger> TokenLedger::create(std::shared_ptr<AppDatabase> database, Environment environment) {
  std::shared_ptr<TokenLedger> ledger(new TokenLedger(std::move(database), std::move(environment)));
  ledger->refreshTotals();
  return ledger;
}

TokenLedger::TokenLedger(std::shared_ptr<AppDatabase> database, Environment environment)
    : database_(std::move(database)), environment_(std::move(environment)) {
  totals_.todayStart = environment_.startOfDay(environment_.clock.now());
}

template <class Result>
void TokenLedger::onDatabase(std::function<Result(AppDatabase&)> work,
                             std::function<void(TokenLedger&, Result)> done) {
  auto& main = environment_.main;
  environment_.database.post([database = database_, generation = generation_, this, entry = lifetime_.entry(), &main,
                              work = std::move(work), done = std::move(done)] {
    main.post([this, entry, generation, done, result = work(*database)]() mutable {
      if (entry.enter() && generation_ == generation) done(*this, std::move(result));
    });
  });
}

void TokenLedger::record(const agents::AgentEvent& event) {
  sequence_.check();
  if (const auto& path = event.transcriptPath()) {
    recordTranscript({*path, event.sessionId().value_or(kUnknown), event.cwd(), event.model()});
    return;
  }
  if (event.notificationType() == "codex_token_count") {
    recordCodexCumulative(event);
    return;
  }
  const auto input = event.inputTokens().value_or(0);
  const auto output = event.outputTokens().value_or(0);
  if (input + output < 1) return;
  insert({
      .sessionId = event.sessionId().value_or(kUnknown),
      .source = event.source().value_or(kUnknown),
      .project = event.cwd(),
      .model = event.model(),
      .input = input,
      .output = output,
      .cacheRead = event.cacheReadInputTokens().value_or(0),
      .cacheCreation = event.cacheCreationInputTokens().value_or(0),
  });
}

void TokenLedger::recordCodexCumulative(const agents::AgentEvent& event) {
  const auto sessionId = event.sessionId().value_or(kUnknown);
  const auto input = event.inputTokens().value_or(0);
  const auto output = event.outputTokens().value_or(0);
  if (input + output < 1) return;
  const auto [previousInput, previousOutput] = lastCumulativeTokens_[sessionId];
  const auto deltaInput = std::max<std::int64_t>(0, input - previousInput);
  const auto deltaOutput = std::max<std::int64_t>(0, output - previousOutput);
  // A count lower than before (a restarted session) becomes the new base.
  lastCumulativeTokens_[sessionId] = {input, output};
  if (deltaInput + deltaOutput < 1) return;
  insert({.sessionId = sessionId,
          .source = "codex",
          .project = event.cwd(),
          .model = event.model(),
          .input = deltaInput,
          .output = deltaOutput});
}

void TokenLedger::insert(TokenUsage usage) {
  const auto now = environment_.clock.now();
  const auto startOfDay = environment_.startOfDay(now);
  onDatabase<bool>(
      [usage, now, startOfDay](AppDatabase& database) {
        try {
          database.dbQueue().write([&](platform::SqliteConnection& db) {
            TokenLedgerTables::insert(db, usage, now, startOfDay);
          });
          return true;
        } catch (const std::exception& error) {
          logFailure("insert", error);
          return false;
        }
      },
      [usage, now, startOfDay](TokenLedger& ledger, bool inserted) {
        if (inserted) ledger.applyRecorded({usage}, now, startOfDay);
      });
}

void TokenLedger::recordTranscript(const TranscriptRequest& request) {
  sequence_.check();
  const auto now = environment_.clock.now();
  const auto startOfDay = environment_.startOfDay(now);
  onDatabase<std::vector<TokenUsage>>(
      [request, now, startOfDay, &files = environment_.transcripts](AppDatabase& database) {
        std::vector<TokenUsage> recorded;
        try {
          while (const auto usages = recordTranscriptPass(database.dbQueue(), files, request, now, startOfDay)) {
            recorded.insert(recorded.end(), usages->begin(), usages->end());
          }
        } catch (const std::exception& error) {
          logFailure("insert", error);
        }
        return recorded;
      },
      [now, startOfDay](TokenLedger& ledger, std::vector<TokenUsage> usages) {
        if (!usages.empty()) ledger.applyRecorded(usages, now, startOfDay);
      });
}

void TokenLedger::applyRecorded(const std::vector<TokenUsage>& usages, platform::Date now, platform::Date startOfDay) {
  if (totals_.todayStart != startOfDay) {
    totals_.todayStart = startOfDay;
    totals_.todayTokens = 0;
  }
  for (const auto& usage : usages) {
    totals_.lifetimeTokens += usage.input + usage.output;
    totals_.lifetimeInputTokens += usage.input;
    totals_.lifetimeOutputTokens += usage.output;
    if (now >= startOfDay) totals_.todayTokens += usage.input + usage.output;
  }
  changed_.emit();
}

void TokenLedger::rebind(std::shared_ptr<AppDatabase> database) {
  sequence_.check();
  database_ = std::move(database);
  ++generation_;
  totalsBackfillScheduled_ = false;
  lastCumulativeTokens_.clear();
  refreshTotals();
}

std::int64_t TokenLedger::tokensForSession(const std::string& sessionId) {
  sequence_.check();
  try {
    return database_->dbQueue().read(
        [&](platform::SqliteConnection& db) { return TokenLedgerTables::tokensForSession(db, sessionId); });
  } catch (const std::exception&) {
    return 0;
  }
}

void TokenLedger::refreshTotals() {
  const auto startOfDay = environment_.startOfDay(environment_.clock.now());
  using Stored = std::optional<std::optional<TokenTotals>>;
  onDatabase<Stored>(
      [startOfDay](AppDatabase& database) -> Stored {
        try {
          return database.dbQueue().read(
              [&](platform::SqliteConnection& db) { return TokenLedgerTables::loadStoredTotals(db, startOfDay); });
        } catch (const std::exception& error) {
          logFailure("refreshTotals", error);
          return std::nullopt;
        }
      },
      [startOfDay](TokenLedger& ledger, Stored stored) {
        if (!stored) return;
        const auto totals = stored->value_or(TokenTotals{.todayStart = startOfDay});
        ledger.apply(totals);
        if (!totals.initialized || totals.todayStart != startOfDay) ledger.scheduleTotalsBackfill(startOfDay);
      });
}

void TokenLedger::scheduleTotalsBackfill(platform::Date startOfDay) {
  if (totalsBackfillScheduled_) return;
  totalsBackfillScheduled_ = true;
  onDatabase<std::optional<TokenTotals>>(
      [startOfDay](AppDatabase& database) -> std::optional<TokenTotals> {
        try {
          return database.dbQueue().write(
              [&](platform::SqliteConnection& db) { return TokenLedgerTables::recomputeTotals(db, startOfDay); });
        } catch (const std::exception& error) {
          logFailure("totals backfill", error);
          return std::nullopt;
        }
      },
      [](TokenLedger& ledger, std::optional<TokenTotals> totals) {
        ledger.totalsBackfillScheduled_ = false;
        if (totals) ledger.apply(*totals);
      });
}

void TokenLedger::apply(const TokenTotals& totals) {
  if (totals == totals_) return;
  totals_ = totals;
  changed_.emit();
}

}  // namespace tovix::account
