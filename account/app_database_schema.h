#pragma once

#include <array>
#include <cstddef>

#include "platform/database_queue.h"

namespace tovix::account {

// The identifiers of the schema migrations, in the order they apply.
inline constexpr std::array<const char*, 5> kAppDatabaseMigrations = {
    "v1_schema", "v2_schema", "v3_notification_source_id", "v4_token_totals", "v5_account_transfer_state"};

// Applies the first `count` migrations that the file has not recorded, each
// with its record in one transaction. Throws SqliteError; a failed migration
// leaves no trace.
void migrateAppDatabase(platform::DatabaseQueue& queue, std::size_t count = kAppDatabaseMigrations.size());

}  // namespace tovix::account
