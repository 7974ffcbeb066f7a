#pragma once

#include <nlohmann/json.hpp>

#include "apps/workwithme/work_flow.h"
#include "apps/workwithme/work_step.h"

namespace tovix::apps {

// The JSON forms of steps and flows. Reading is strict: a missing required
// key, a wrong type or an unknown raw value throws platform::DecodingError;
// unknown keys are ignored; nothing is clamped.
void to_json(nlohmann::json& json, const WorkStep& step);
void from_json(const nlohmann::json& json, WorkStep& step);
void to_json(nlohmann::json& json, const WorkFlow& flow);
void from_json(const nlohmann::json& json, WorkFlow& flow);

}  // namespace tovix::apps
