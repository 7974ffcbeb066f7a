#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "account/token_usage.h"
#include "platform/sqlite_connection.h"

namespace tovix::account {

// The token ledger's statements on "token_events", "token_totals" and
// "file_offsets". Each runs on the connection it is given, inside the
// caller's transaction where it writes.
class TokenLedgerTables {
 public:
  static constexpr const char* kTotalsKey = "global";

  // Adds the row (timestamp `now`) and the usage to the stored totals.
  static void insert(platform::SqliteConnection& db, const TokenUsage& usage, platform::Date now,
                     platform::Date startOfDay);
  // Nothing when there is no row; today's tokens are 0 when the row is of another day.
  static std::optional<TokenTotals> loadStoredTotals(platform::SqliteConnection& db, platform::Date startOfDay);
  // Sums the rows and stores the result as initialized totals.
  static TokenTotals recomputeTotals(platform::SqliteConnection& db, platform::Date startOfDay);
  static std::uint64_t fileOffset(platform::SqliteConnection& db, const std::string& key);
  static void saveFileOffset(platform::SqliteConnection& db, const std::string& key, std::uint64_t offset);
  static std::int64_t tokensForSession(platform::SqliteConnection& db, const std::string& sessionId);
};

}  // namespace tovix::account
