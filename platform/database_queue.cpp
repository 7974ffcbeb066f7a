#include "platform/database_queue.h"

#include <sqlite3.h>

namespace tovix::platform {

namespace {
// How long a statement waits for another connection's write lock on the same
// file before it gives up with SQLITE_BUSY.
constexpr int kBusyTimeoutMilliseconds = 5000;
}  // namespace

DatabaseQueue::DatabaseQueue(const std::filesystem::path& file) : connection_(file) {
  connection_.execute("PRAGMA journal_mode=WAL");
  connection_.execute("PRAGMA synchronous=FULL");
  sqlite3_busy_timeout(connection_.handle(), kBusyTimeoutMilliseconds);
}

}  // namespace tovix::platform
