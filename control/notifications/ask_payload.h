#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovix::control {

// One answer offered by a plugin's question; its label is its identity in
// the list.
struct AskOption {
  std::string label;
  std::optional<std::string> description;
  bool operator==(const AskOption&) const = default;
};

// The payload of a plugin's question ("ask").
struct AskPayload {
  std::string pluginId;
  std::optional<std::string> capabilityId;
  std::string title;
  std::optional<std::string> body;
  // In display order; may be empty.
  std::vector<AskOption> options;
  // Whether a typed answer is allowed besides the options.
  bool allowTextInput = false;
  bool operator==(const AskPayload&) const = default;
};

}  // namespace tovix::control
