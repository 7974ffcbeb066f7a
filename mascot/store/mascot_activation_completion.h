#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mascot/store/mascot_runtime_version_identity.h"

namespace tovix::mascot {

// The announcement that an owner mascot's new runtime is installed: what the
// ready ticket says and whether the mascot on screen shows the change off.
struct MascotActivationCompletion {
  MascotRuntimeVersionIdentity runtime;
  std::string name;
  std::string detail;
  std::optional<std::string> performanceInput;
  bool shouldShowcase = false;

  bool operator==(const MascotActivationCompletion&) const = default;

  // Names one announcement: the mascot, its version, and the build id and
  // content hash each prefixed by its length so no two builds read alike.
  std::string presentationId() const;

  // The runtime fields sit beside the others in one flat object; an absent
  // performance input is left out. fromJson throws platform::DecodingError.
  static MascotActivationCompletion fromJson(const nlohmann::json& json);
  nlohmann::json toJson() const;
};

}  // namespace tovix::mascot
