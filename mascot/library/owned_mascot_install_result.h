#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/uuid.h"

namespace tovix::mascot {

// How installing one of the account's owned mascots ended.
struct OwnedMascotInstallResult {
  enum class Kind : std::uint8_t { installed, alreadyInstalled, failed, notReady, signedOut };

  Kind kind = Kind::failed;
  // The installed mascot, for installed and alreadyInstalled.
  std::optional<platform::Uuid> mascotId;
  // Why it failed, for failed.
  std::string failure;

  bool operator==(const OwnedMascotInstallResult&) const = default;
};

}  // namespace tovix::mascot
