#include "apps/builtin/work_with_me_analytics.h"

#include <algorithm>

namespace tovix::apps::work_with_me_analytics {

StartOrigin origin(const WorkFlow& flow, const std::vector<SavedWorkFlow>& saved) {
  const bool isSaved = flow.plan == WorkPlan::custom &&
                       std::any_of(saved.begin(), saved.end(), [&](const SavedWorkFlow& s) { return s.flow == flow; });
  return {isSaved ? "saved" : std::string(rawValue(flow.plan)), false};
}

std::int64_t roundCount(const WorkFlow& flow) {
  switch (flow.plan) {
    case WorkPlan::writing:
      return 1;
    case WorkPlan::custom:
      return std::max<std::int64_t>(flow.repeatCount, 1);
    case WorkPlan::classic:
      break;
  }
  const auto steps = flow.steps();
  return std::count_if(steps.begin(), steps.end(), [](const WorkStep& s) { return s.kind == WorkStep::Kind::work; });
}

bool hasBreak(const WorkFlow& flow) {
  const auto steps = flow.steps();
  return std::any_of(steps.begin(), steps.end(), [](const WorkStep& s) { return s.kind == WorkStep::Kind::rest; });
}

nlohmann::json startedProperties(const WorkFlow& flow, const StartOrigin& origin, std::int64_t missingPoses) {
  return {{"preset", origin.preset},
          {"edited", origin.edited},
          {"repeat_count", roundCount(flow)},
          {"has_break", hasBreak(flow)},
          {"missing_poses", missingPoses}};
}

nlohmann::json stepProperties(std::int64_t index, const WorkStep& step) {
  return {{"step_index", index},
          {"step_kind", rawValue(step.kind)},
          {"activity", step.activity ? rawValue(*step.activity) : "rest"}};
}

}  // namespace tovix::apps::work_with_me_analytics
