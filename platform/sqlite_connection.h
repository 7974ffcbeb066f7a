#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tovix::platform {

// A failed SQLite call: the result code and SQLite's message.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message);
  int code() const { return code_; }

 private:
  int code_;
};

// Bytes bound as a BLOB, where a std::string would bind as TEXT.
struct SqliteBlob {
  std::string bytes;
  bool operator==(const SqliteBlob&) const = default;
};

// A value bound to a statement parameter: NULL, integer, real, text or blob.
using SqliteValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, SqliteBlob>;

// The storage class of a column's value in the current row.
enum class SqliteType { integer, real, text, blob, null };

class SqliteConnection;

// One prepared statement; parameters are bound by position, never spliced
// into the SQL text.
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& connection, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Binds `values` to parameters 1, 2, ... and returns the statement.
  SqliteStatement& bind(const std::vector<SqliteValue>& values);
  // Advances to the next row: true while a row is available.
  bool step();
  // Runs the statement to its end and rewinds it, so that it can be bound
  // and run again without being prepared again.
  void run();

  SqliteType type(int column) const;
  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  std::optional<std::string> optionalText(int column) const;
  // The column's bytes as SQLite holds them, whatever its storage class.
  std::string blob(int column) const;

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

// An open SQLite database file, closed on destruction. Not thread-safe: a
// DatabaseQueue serializes its use.
class SqliteConnection {
 public:
  // Opens (creating when missing) the file; throws SqliteError.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs SQL text of fixed statements (no parameters), one or several.
  void execute(std::string_view sql);
  // Runs one statement with bound parameters.
  void run(std::string_view sql, const std::vector<SqliteValue>& values = {});
  // The first column of the first row as an integer, nothing without a row.
  std::optional<std::int64_t> integer(std::string_view sql, const std::vector<SqliteValue>& values = {});

  // Runs `fn()` in one transaction: commits when it returns, rolls back and
  // rethrows when it throws.
  template <class Fn>
  auto transaction(Fn&& fn) -> std::invoke_result_t<Fn&> {
    execute("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
        fn();
        execute("COMMIT");
      } else {
        auto result = fn();
        execute("COMMIT");
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  sqlite3* handle() const { return db_; }
  [[noreturn]] void fail(int code) const;

 private:
  // Ends an open transaction; a failed statement or COMMIT may already have.
  void rollback() noexcept;

  sqlite3* db_ = nullptr;
};

// `name` as an SQL identifier in double quotes, inner quotes doubled; for the
// fixed table and column names of our own schema.
std::string quotedIdentifier(std::string_view name);

}  // namespace tovix::platform
