#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mascot/store/mascot_runtime_version_identity.h"

namespace tovix::mascot {

// A new version of a mascot the user made in the web editor, already written
// to the installed library.
struct OwnerMascotUpdate {
  MascotRuntimeVersionIdentity runtime;
  std::string name;
  // None when the mascot had no earlier version.
  std::optional<std::int64_t> previousVersion;
  nlohmann::json config = nlohmann::json::object();
  // The input that shows the change off.
  std::optional<std::string> performanceInput;
  bool didRuntimeChange = false;
};

}  // namespace tovix::mascot
