#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/workwithme/saved_work_flows.h"
#include "apps/workwithme/work_flow.h"

namespace tovix::apps::work_with_me_analytics {

// How a started flow was chosen: "classic", "writing", "custom" or "saved",
// and whether the user changed the preset before starting.
struct StartOrigin {
  std::string preset;
  bool edited = false;
  friend bool operator==(const StartOrigin&, const StartOrigin&) = default;
};

// "saved" for a custom flow equal to a saved one; else the plan's raw value.
StartOrigin origin(const WorkFlow& flow, const std::vector<SavedWorkFlow>& saved);
// Writing 1; custom its repeat count (at least 1); classic its work steps.
std::int64_t roundCount(const WorkFlow& flow);
bool hasBreak(const WorkFlow& flow);
nlohmann::json startedProperties(const WorkFlow& flow, const StartOrigin& origin, std::int64_t missingPoses);
// "step_index", "step_kind" and "activity" ("rest" without one) of a step.
nlohmann::json stepProperties(std::int64_t index, const WorkStep& step);

}  // namespace tovix::apps::work_with_me_analytics
