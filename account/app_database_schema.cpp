#include "account/app_database_schema.h"

#include <functional>
#include <string>

namespace tovix::account {

namespace {

using platform::SqliteConnection;

bool hasColumn(SqliteConnection& db, const std::string& table, const std::string& column) {
  return db.integer("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?", {table, column}).value_or(0) > 0;
}

void addColumnIfMissing(SqliteConnection& db, const std::string& table, const std::string& column,
                        const std::string& definition) {
  if (!hasColumn(db, table, column)) {
    db.execute("ALTER TABLE " + platform::quotedIdentifier(table) + " ADD COLUMN " +
               platform::quotedIdentifier(column) + " " + definition);
  }
}

constexpr const char* kSourceIdIndex =
    "CREATE INDEX IF NOT EXISTS idx_notifications_source_id ON notifications(source_id, created_at DESC);";

void v1Schema(SqliteConnection& db) {
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS token_events (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      session_id TEXT NOT NULL,
      model TEXT,
      input_tokens INTEGER NOT NULL DEFAULT 0,
      output_tokens INTEGER NOT NULL DEFAULT 0,
      cache_read_tokens INTEGER NOT NULL DEFAULT 0,
      cache_creation_tokens INTEGER NOT NULL DEFAULT 0,
      timestamp REAL NOT NULL,
      source TEXT,
      project TEXT);
    CREATE INDEX IF NOT EXISTS idx_token_events_session ON token_events(session_id);
    CREATE INDEX IF NOT EXISTS idx_token_events_timestamp ON token_events(timestamp);
  )sql");
  addColumnIfMissing(db, "token_events", "source", "TEXT");
  addColumnIfMissing(db, "token_events", "project", "TEXT");
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS file_offsets (
      key TEXT PRIMARY KEY,
      offset INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS notifications (
      id TEXT PRIMARY KEY NOT NULL,
      kind TEXT NOT NULL,
      category TEXT NOT NULL,
      priority TEXT NOT NULL DEFAULT 'normal',
      source TEXT NOT NULL,
      source_id TEXT NOT NULL DEFAULT 'unknown',
      title TEXT NOT NULL,
      body TEXT,
      created_at TEXT NOT NULL,
      is_read INTEGER NOT NULL DEFAULT 0,
      read_at TEXT,
      resolution TEXT NOT NULL DEFAULT 'pending',
      resolved_at TEXT,
      snoozed_until TEXT,
      archived_at TEXT,
      is_active INTEGER NOT NULL DEFAULT 0,
      payload_type TEXT NOT NULL,
      payload BLOB);
    CREATE INDEX IF NOT EXISTS idx_notifications_feed ON notifications(archived_at, created_at DESC);
    CREATE INDEX IF NOT EXISTS idx_notifications_pending
      ON notifications(resolution, archived_at, snoozed_until, created_at)
      WHERE resolution = 'pending' AND archived_at IS NULL;
    CREATE INDEX IF NOT EXISTS idx_notifications_payload_type ON notifications(payload_type, created_at DESC);
    CREATE INDEX IF NOT EXISTS idx_notifications_unread
      ON notifications(is_read, archived_at)
      WHERE is_read = 0 AND archived_at IS NULL;
  )sql");
  // A notifications table from before source_id gets the column (and this
  // index) from v3_notification_source_id.
  if (hasColumn(db, "notifications", "source_id")) db.execute(kSourceIdIndex);
}

void v2Schema(SqliteConnection& db) {
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS app_installs (
      id TEXT PRIMARY KEY NOT NULL,
      app_id TEXT NOT NULL,
      version TEXT NOT NULL,
      runtime_kind TEXT NOT NULL,
      enabled INTEGER NOT NULL DEFAULT 1,
      installed_at TEXT NOT NULL,
      updated_at TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS idx_app_installs_app_id ON app_installs(app_id);
    CREATE INDEX IF NOT EXISTS idx_app_installs_enabled ON app_installs(enabled, app_id);
    CREATE TABLE IF NOT EXISTS app_settings (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      app_install_id TEXT NOT NULL,
      key TEXT NOT NULL,
      value BLOB,
      updated_at TEXT NOT NULL,
      UNIQUE(app_install_id, key));
    CREATE INDEX IF NOT EXISTS idx_app_settings_install ON app_settings(app_install_id);
    CREATE TABLE IF NOT EXISTS app_activity (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      app_install_id TEXT NOT NULL,
      event_kind TEXT NOT NULL,
      payload BLOB,
      created_at TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS idx_app_activity_install ON app_activity(app_install_id, created_at DESC);
  )sql");
}

void v3NotificationSourceId(SqliteConnection& db) {
  if (!hasColumn(db, "notifications", "source_id")) {
    db.execute("ALTER TABLE notifications ADD COLUMN source_id TEXT NOT NULL DEFAULT 'unknown'");
    db.execute("UPDATE notifications SET source_id = source WHERE source_id = 'unknown'");
  }
  db.execute(kSourceIdIndex);
}

void v4TokenTotals(SqliteConnection& db) {
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS token_totals (
      key TEXT PRIMARY KEY NOT NULL,
      lifetime_tokens INTEGER NOT NULL DEFAULT 0,
      lifetime_input_tokens INTEGER NOT NULL DEFAULT 0,
      lifetime_output_tokens INTEGER NOT NULL DEFAULT 0,
      today_start REAL NOT NULL DEFAULT 0,
      today_tokens INTEGER NOT NULL DEFAULT 0,
      initialized INTEGER NOT NULL DEFAULT 0);
  )sql");
}

void v5AccountTransferState(SqliteConnection& db) {
  db.execute(R"sql(
    CREATE TABLE IF NOT EXISTS anonymous_account_transfer_claim (
      singleton INTEGER PRIMARY KEY NOT NULL CHECK (singleton = 1),
      transfer_id TEXT NOT NULL UNIQUE,
      destination_user_id TEXT NOT NULL,
      claimed_at REAL NOT NULL);
    CREATE TABLE IF NOT EXISTS account_transfer_receipts (
      transfer_id TEXT PRIMARY KEY NOT NULL,
      source_kind TEXT NOT NULL,
      completed_at REAL NOT NULL);
  )sql");
}

const std::array<std::function<void(SqliteConnection&)>, kAppDatabaseMigrations.size()> kSteps = {
    v1Schema, v2Schema, v3NotificationSourceId, v4TokenTotals, v5AccountTransferState};

}  // namespace

void migrateAppDatabase(platform::DatabaseQueue& queue, std::size_t count) {
  queue.read([](SqliteConnection& db) {
    db.execute("CREATE TABLE IF NOT EXISTS schema_migrations (identifier TEXT PRIMARY KEY NOT NULL)");
  });
  for (std::size_t i = 0; i < count && i < kSteps.size(); ++i) {
    const std::string identifier = kAppDatabaseMigrations[i];
    queue.write([&](SqliteConnection& db) {
      if (db.integer("SELECT 1 FROM schema_migrations WHERE identifier = ?", {identifier})) return;
      kSteps[i](db);
      db.run("INSERT INTO schema_migrations (identifier) VALUES (?)", {identifier});
    });
  }
}

}  // namespace tovix::account
