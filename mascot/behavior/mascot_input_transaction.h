#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_requested_input.h"

namespace tovix::mascot {

// Requests and withdrawals that reach the mascot input arbiter together.
struct MascotInputTransaction {
  // The arbiter drops the requests of `source` that carry `dedupeKey`.
  struct SourceDedupeKey {
    std::string source;
    std::string dedupeKey;
    bool operator==(const SourceDedupeKey&) const = default;
  };

  std::vector<MascotRequestedInput> requestedInputs;
  std::vector<std::string> clearIds;
  std::vector<SourceDedupeKey> clearSourceDedupeKeys;
  // The app a transaction is made for; its requests are submitted as that app's.
  std::optional<std::string> source;

  bool operator==(const MascotInputTransaction&) const = default;
};

}  // namespace tovix::mascot
