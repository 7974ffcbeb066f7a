#include "account/anonymous_account_transfer.h"

#include <algorithm>
#include <array>

#include "account/app_database.h"
#include "platform/uuid.h"

namespace tovix::account {

namespace {

using platform::SqliteConnection;

const char* describe(AccountImportError::Kind kind) {
  switch (kind) {
    case AccountImportError::Kind::destinationIsAnonymous:
      return "Anonymous account data can only be imported into a signed-in account.";
    case AccountImportError::Kind::destinationAccountMismatch:
      return "The anonymous account transfer belongs to a different signed-in account.";
    case AccountImportError::Kind::sourceIsSignedInAccount:
      return "Data from one signed-in account cannot be imported into another account.";
  }
  return "";
}

// Tables that count as data when the claim looks for rows, in probe order.
constexpr std::array<const char*, 6> kProbedTables = {"token_events", "file_offsets", "notifications",
                                                      "app_installs", "app_settings", "app_activity"};

struct CopiedTable {
  const char* name;
  const char* columns;
};
// Tables copied into the account, with the columns that keep their values;
// the others (auto-increment ids) get fresh ones.
constexpr std::array<CopiedTable, 6> kCopiedTables = {{
    {"token_events",
     "session_id, model, input_tokens, output_tokens, cache_read_tokens, cache_creation_tokens, timestamp, "
     "source, project"},
    {"file_offsets", "key, offset"},
    {"notifications",
     "id, kind, category, priority, source, source_id, title, body, created_at, is_read, read_at, resolution, "
     "resolved_at, snoozed_until, archived_at, is_active, payload_type, payload"},
    {"app_installs", "id, app_id, version, runtime_kind, enabled, installed_at, updated_at"},
    {"app_settings", "app_install_id, key, value, updated_at"},
    {"app_activity", "app_install_id, event_kind, payload, created_at"},
}};

constexpr std::array<const char*, 7> kEmptiedTables = {"app_activity", "app_settings", "app_installs", "notifications",
                                                       "file_offsets", "token_events", "token_totals"};

std::string quotedColumns(std::string_view columns) {
  std::string quoted;
  while (!columns.empty()) {
    const auto comma = columns.find(',');
    auto column = columns.substr(0, comma);
    while (column.starts_with(' ')) column.remove_prefix(1);
    if (!quoted.empty()) quoted += ", ";
    quoted += platform::quotedIdentifier(column);
    columns = comma == std::string_view::npos ? std::string_view() : columns.substr(comma + 1);
  }
  return quoted;
}

}  // namespace

AccountImportError::AccountImportError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

AnonymousAccountTransferResult AppDatabase::transferAnonymousAccountRows(AppDatabase& source) {
  if (source.directory() == directory_) return AnonymousAccountTransferResult::noData;
  if (!ownerUserId_) throw AccountImportError(AccountImportError::Kind::destinationIsAnonymous);
  if (source.ownerUserId()) throw AccountImportError(AccountImportError::Kind::sourceIsSignedInAccount);

  const auto claimed = source.claimAnonymousAccountRows(*ownerUserId_);
  if (std::holds_alternative<AnonymousAccountTransferNoData>(claimed)) return AnonymousAccountTransferResult::noData;
  if (std::holds_alternative<AnonymousAccountTransferClaimedByDifferentAccount>(claimed)) {
    return AnonymousAccountTransferResult::pendingForDifferentAccount;
  }
  const auto& claim = std::get<AnonymousAccountTransferClaim>(claimed);
  copyClaimedAnonymousAccountRows(source, claim);
  source.completeAnonymousAccountTransfer(claim);
  return AnonymousAccountTransferResult::transferred;
}

AnonymousAccountTransferClaimResult AppDatabase::claimAnonymousAccountRows(const std::string& userId) {
  return dbQueue_->write([&](SqliteConnection& db) -> AnonymousAccountTransferClaimResult {
    platform::SqliteStatement existing(
        db, "SELECT transfer_id, destination_user_id FROM anonymous_account_transfer_claim WHERE singleton = 1");
    if (existing.step()) {
      if (existing.text(1) != userId) return AnonymousAccountTransferClaimedByDifferentAccount{};
      return AnonymousAccountTransferClaim{existing.text(0), userId};
    }
    const bool hasRows = std::any_of(kProbedTables.begin(), kProbedTables.end(), [&](const char* table) {
      return db.integer("SELECT 1 FROM " + platform::quotedIdentifier(table) + " LIMIT 1").has_value();
    });
    if (!hasRows) return AnonymousAccountTransferNoData{};
    AnonymousAccountTransferClaim claim{platform::Uuid::random().text(), userId};
    db.run("INSERT INTO anonymous_account_transfer_claim (singleton, transfer_id, destination_user_id, claimed_at) "
           "VALUES (1, ?, ?, ?)",
           {claim.id, claim.destinationUserId, clock_.now()});
    return claim;
  });
}

void AppDatabase::copyClaimedAnonymousAccountRows(AppDatabase& source, const AnonymousAccountTransferClaim& claim) {
  if (!ownerUserId_ || claim.destinationUserId != *ownerUserId_) {
    throw AccountImportError(AccountImportError::Kind::destinationAccountMismatch);
  }
  if (source.ownerUserId()) throw AccountImportError(AccountImportError::Kind::sourceIsSignedInAccount);
  const auto sourceFile = source.directory() / kFileName;
  std::error_code ignored;
  if (!std::filesystem::exists(sourceFile, ignored)) return;

  dbQueue_->writeWithoutTransaction([&](SqliteConnection& db) {
    db.run("ATTACH DATABASE ? AS source_db", {sourceFile.string()});
    // Detached whether the copy committed or failed; a failed detach is harmless.
    struct Detach {
      SqliteConnection& db;
      ~Detach() {
        try {
          db.execute("DETACH DATABASE source_db");
        } catch (const platform::SqliteError&) {
        }
      }
    } detach{db};
    db.transaction([&] {
      if (db.integer("SELECT 1 FROM account_transfer_receipts WHERE transfer_id = ?", {claim.id})) return;
      for (const auto& table : kCopiedTables) {
        const auto name = platform::quotedIdentifier(table.name);
        const auto columns = quotedColumns(table.columns);
        db.execute("INSERT INTO main." + name + " (" + columns + ") SELECT " + columns + " FROM source_db." + name +
                   " WHERE true ON CONFLICT DO NOTHING");
      }
      db.run("DELETE FROM token_totals WHERE key = 'global'");
      db.run("INSERT INTO account_transfer_receipts (transfer_id, source_kind, completed_at) VALUES (?, ?, ?)",
             {claim.id, std::string("anonymous"), clock_.now()});
    });
  });
}

void AppDatabase::completeAnonymousAccountTransfer(const AnonymousAccountTransferClaim& claim) {
  dbQueue_->write([&](SqliteConnection& db) {
    if (!db.integer("SELECT 1 FROM anonymous_account_transfer_claim WHERE singleton = 1 AND transfer_id = ? "
                    "AND destination_user_id = ?",
                    {claim.id, claim.destinationUserId})) {
      return;
    }
    for (const char* table : kEmptiedTables) db.execute("DELETE FROM " + platform::quotedIdentifier(table));
    db.run("DELETE FROM anonymous_account_transfer_claim WHERE singleton = 1 AND transfer_id = ?", {claim.id});
  });
}

}  // namespace tovix::account
