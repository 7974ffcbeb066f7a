#include "account/token_ledger_tables.h"

#include <algorithm>

namespace tovix::account {

namespace {

using platform::SqliteConnection;
using platform::SqliteValue;

SqliteValue optionalText(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

std::int64_t sum(SqliteConnection& db, const std::string& sql, const std::vector<SqliteValue>& values = {}) {
  return db.integer(sql, values).value_or(0);
}

}  // namespace

void TokenLedgerTables::insert(SqliteConnection& db, const TokenUsage& usage, platform::Date now,
                               platform::Date startOfDay) {
  db.run("INSERT INTO token_events (session_id, source, project, model, input_tokens, output_tokens, "
         "cache_read_tokens, cache_creation_tokens, timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {usage.sessionId, usage.source, optionalText(usage.project), optionalText(usage.model), usage.input,
          usage.output, usage.cacheRead, usage.cacheCreation, now});
  const std::int64_t total = usage.input + usage.output;
  db.run("INSERT INTO token_totals (key, lifetime_tokens, lifetime_input_tokens, lifetime_output_tokens, today_start, "
         "today_tokens, initialized) VALUES (?, ?, ?, ?, ?, ?, 0) ON CONFLICT(key) DO UPDATE SET "
         "lifetime_tokens = token_totals.lifetime_tokens + excluded.lifetime_tokens, "
         "lifetime_input_tokens = token_totals.lifetime_input_tokens + excluded.lifetime_input_tokens, "
         "lifetime_output_tokens = token_totals.lifetime_output_tokens + excluded.lifetime_output_tokens, "
         "today_start = excluded.today_start, "
         "today_tokens = CASE WHEN token_totals.today_start = excluded.today_start "
         "THEN token_totals.today_tokens + excluded.today_tokens ELSE excluded.today_tokens END",
         {std::string(kTotalsKey), total, usage.input, usage.output, startOfDay,
          now >= startOfDay ? total : std::int64_t{0}});
}

std::optional<TokenTotals> TokenLedgerTables::loadStoredTotals(SqliteConnection& db, platform::Date startOfDay) {
  platform::SqliteStatement statement(db,
                                      "SELECT lifetime_tokens, lifetime_input_tokens, lifetime_output_tokens, "
                                      "today_start, today_tokens, initialized FROM token_totals WHERE key = ?");
  statement.bind({std::string(kTotalsKey)});
  if (!statement.step()) return std::nullopt;
  TokenTotals totals{statement.integer(0), statement.integer(1), statement.integer(2), statement.real(3), 0,
                     statement.integer(5) != 0};
  if (totals.todayStart == startOfDay) totals.todayTokens = statement.integer(4);
  return totals;
}

TokenTotals TokenLedgerTables::recomputeTotals(SqliteConnection& db, platform::Date startOfDay) {
  const TokenTotals totals{
      sum(db, "SELECT COALESCE(SUM(input_tokens + output_tokens), 0) FROM token_events"),
      sum(db, "SELECT COALESCE(SUM(input_tokens), 0) FROM token_events"),
      sum(db, "SELECT COALESCE(SUM(output_tokens), 0) FROM token_events"),
      startOfDay,
      sum(db, "SELECT COALESCE(SUM(input_tokens + output_tokens), 0) FROM token_events WHERE timestamp >= ?",
          {startOfDay}),
      true,
  };
  db.run("INSERT INTO token_totals (key, lifetime_tokens, lifetime_input_tokens, lifetime_output_tokens, today_start, "
         "today_tokens, initialized) VALUES (?, ?, ?, ?, ?, ?, 1) ON CONFLICT(key) DO UPDATE SET "
         "lifetime_tokens = excluded.lifetime_tokens, lifetime_input_tokens = excluded.lifetime_input_tokens, "
         "lifetime_output_tokens = excluded.lifetime_output_tokens, today_start = excluded.today_start, "
         "today_tokens = excluded.today_tokens, initialized = 1",
         {std::string(kTotalsKey), totals.lifetimeTokens, totals.lifetimeInputTokens, totals.lifetimeOutputTokens,
          startOfDay, totals.todayTokens});
  return totals;
}

std::uint64_t TokenLedgerTables::fileOffset(SqliteConnection& db, const std::string& key) {
  // A negative offset (only from outside changes to the file) reads as 0.
  return static_cast<std::uint64_t>(
      std::max<std::int64_t>(0, db.integer("SELECT offset FROM file_offsets WHERE key = ?", {key}).value_or(0)));
}

void TokenLedgerTables::saveFileOffset(SqliteConnection& db, const std::string& key, std::uint64_t offset) {
  db.run("INSERT INTO file_offsets (key, offset) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET offset = excluded.offset",
         {key, static_cast<std::int64_t>(offset)});
}

std::int64_t TokenLedgerTables::tokensForSession(SqliteConnection& db, const std::string& sessionId) {
  return sum(db, "SELECT COALESCE(SUM(input_tokens + output_tokens), 0) FROM token_events WHERE session_id = ?",
             {sessionId});
}

}  // namespace tovix::account
