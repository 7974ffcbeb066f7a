#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/workwithme/work_flow.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::apps {

// One flow the user kept under a name.
struct SavedWorkFlow {
  platform::Uuid id;
  // 1 to 24 characters, as cleanName leaves a typed name.
  std::string name;
  // Always clamped.
  WorkFlow flow;
  platform::Date createdAt = 0;

  friend bool operator==(const SavedWorkFlow&, const SavedWorkFlow&) = default;
};

// An account's saved flows, oldest first: at most 8, ids unique.
struct SavedWorkFlows {
  static constexpr std::size_t kMaxFlows = 8;
  static constexpr std::size_t kMaxNameLength = 24;

  std::vector<SavedWorkFlow> flows;

  // The added flow; none when the list is full, the name cleans to nothing
  // or the flow clamps to none.
  std::optional<SavedWorkFlow> add(std::string_view name, const WorkFlow& flow, platform::Uuid id,
                                   platform::Date createdAt);
  std::optional<SavedWorkFlow> update(const platform::Uuid& id, std::string_view name, const WorkFlow& flow);
  // The name to offer when `flow` is saved as a new one; never empty.
  std::string suggestedName(const WorkFlow& flow) const;

  // Trimmed, at most 24 characters, trimmed again; none when nothing is left.
  static std::optional<std::string> cleanName(std::string_view name);
  // The entries a store keeps of a list read from its file.
  static SavedWorkFlows cleaned(const std::vector<SavedWorkFlow>& flows);

  friend bool operator==(const SavedWorkFlows&, const SavedWorkFlows&) = default;
};

// The file form of one saved flow, dates as seconds since 1970; reading throws
// platform::DecodingError.
nlohmann::json savedWorkFlowJson(const SavedWorkFlow& saved);
SavedWorkFlow savedWorkFlowFromJson(const nlohmann::json& json);

}  // namespace tovix::apps
