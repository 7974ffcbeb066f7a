#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/uuid.h"

namespace tovix::mascot {

// A new release of a marketplace mascot, already written to the installed library.
struct MarketplaceMascotUpdate {
  platform::Uuid mascotId;
  std::optional<std::string> slug;
  std::optional<std::string> listingId;
  std::string name;
  std::optional<std::int64_t> previousVersion;
  std::int64_t mascotVersion = 0;
  nlohmann::json config = nlohmann::json::object();
};

}  // namespace tovix::mascot
