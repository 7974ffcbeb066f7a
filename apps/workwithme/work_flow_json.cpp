#include "apps/workwithme/work_flow_json.h"

#include "platform/json_members.h"
#include "platform/json_reader.h"

namespace tovix::apps {
void to_json(nlohmann::json& json, const WorkStep& step) {
  json = nlohmann::json::object();
  json["kind"] = rawValue(step.kind);
  if (step.activity) json["activity"] = rawValue(*step.activity);
  json["minutes"] = step.minutes;
  if (step.label) json["label"] = *step.label;
}

void from_json(const nlohmann::json& json, WorkStep& step) {
  const platform::JsonObjectReader reader(json);
  step.kind = platform::requiredParsed(reader, "kind", [](std::string_view text) -> std::optional<WorkStep::Kind> {
    if (text == "work") return WorkStep::Kind::work;
    if (text == "rest") return WorkStep::Kind::rest;
    return std::nullopt;
  });
  step.activity.reset();
  if (reader.find("activity")) step.activity = platform::requiredParsed(reader, "activity", workActivityFromRawValue);
  step.minutes = platform::requiredMember<std::int64_t>(reader, "minutes");
  step.label = reader.string("label");
}

void to_json(nlohmann::json& json, const WorkFlow& flow) {
  json = nlohmann::json::object();
  json["plan"] = rawValue(flow.plan);
  json["activity"] = rawValue(flow.activity);
  if (flow.label) json["label"] = *flow.label;
  json["customSteps"] = flow.customSteps;
  json["repeatCount"] = flow.repeatCount;
}

void from_json(const nlohmann::json& json, WorkFlow& flow) {
  const platform::JsonObjectReader reader(json);
  flow.plan = platform::requiredParsed(reader, "plan", workPlanFromRawValue);
  flow.activity = platform::requiredParsed(reader, "activity", workActivityFromRawValue);
  flow.label = reader.string("label");
  flow.customSteps = platform::requiredMember<std::vector<WorkStep>>(reader, "customSteps");
  flow.repeatCount = platform::requiredMember<std::int64_t>(reader, "repeatCount");
}

}  // namespace tovix::apps
