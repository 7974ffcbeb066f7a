#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tovix::control {

// The figures shown as badges and counters, from one load of the rows.
struct NotificationCounts {
  std::int64_t pendingTotal = 0;
  // Pending rows of the permission request and elicitation categories.
  std::int64_t activeRequests = 0;
  std::int64_t activeElicitations = 0;
  // Rows neither read nor archived, of any resolution and kind.
  std::int64_t unread = 0;
  // Keyed by the rows' source id; a source without rows has no entry.
  std::map<std::string, std::int64_t> activeBySource;
  std::map<std::string, std::int64_t> unreadBySource;

  bool operator==(const NotificationCounts&) const = default;
};

}  // namespace tovix::control
