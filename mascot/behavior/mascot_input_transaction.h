#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_behavior_scope.h"
#include "mascot/behavior/mascot_requested_input.h"
#include "platform/clock.h"

namespace tovix::mascot {

// A batch that an app fills and the arbiter applies in one step: requests to
// store, and earlier requests to clear by id or by source and dedupe key.
struct MascotInputTransaction {
  struct SourceDedupeKey {
    std::string source;
    std::string dedupeKey;  // in its scoped form (MascotBehaviorScope::scopedKey)
    bool operator==(const SourceDedupeKey&) const = default;
  };

  // `source` is the id of the app that fills it; `now` is the instant the
  // requests' time to live counts from.
  MascotInputTransaction(std::optional<std::string> source, platform::Date now)
      : source(std::move(source)), now(now) {}

  std::vector<MascotRequestedInput> requestedInputs;
  std::vector<std::string> clearIds;
  std::vector<SourceDedupeKey> clearSourceDedupeKeys;
  std::optional<std::string> source;
  platform::Date now;

  // Appends a behaviour request of the transaction's source and returns its
  // new id. The payload's speed is clamped (a non-finite one drops the
  // payload), the expiry is `now` + ttl, the key is scoped. Without a source
  // nothing is appended, and the id returned names no request.
  std::string behavior(MascotBehaviorFamily family, double priority, MascotInputMode mode,
                       MascotRoutingPolicy routingPolicy, MascotInputLifetime lifetime,
                       const std::optional<MascotBehaviorPayload>& payload, std::optional<double> ttl,
                       const std::optional<std::string>& key, const MascotBehaviorScope& scope);
};

}  // namespace tovix::mascot
