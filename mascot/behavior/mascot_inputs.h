#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "mascot/behavior/condition_value.h"

namespace tovix::mascot {

// The named inputs derived from the notification store: one
// "<source>::hasUnread" per source that has an unread count.
class MascotInputs {
 public:
  // The unread count of each notification source, as the store counts them.
  using UnreadBySource = std::function<std::map<std::string, std::int64_t>()>;

  explicit MascotInputs(UnreadBySource unreadBySource) : unreadBySource_(std::move(unreadBySource)) {}

  // Computed afresh on each call.
  std::map<std::string, ConditionValue> namedInputs() const {
    std::map<std::string, ConditionValue> inputs;
    for (const auto& [source, unread] : unreadBySource_()) inputs[source + "::hasUnread"] = unread > 0;
    return inputs;
  }

 private:
  UnreadBySource unreadBySource_;
};

}  // namespace tovix::mascot
