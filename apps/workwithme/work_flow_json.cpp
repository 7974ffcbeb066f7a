#include "apps/workwithme/work_flow_json.h"

#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

template <class Parse>
auto requiredRaw(const platform::JsonObjectReader& reader, std::string_view key, Parse parse) {
  const std::string text = reader.requiredString(key);
  auto value = parse(text);
  if (!value) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath(key),
                                  "Cannot initialize from invalid raw value " + text);
  }
  return *value;
}

std::int64_t requiredInteger(const platform::JsonObjectReader& reader, std::string_view key) {
  reader.required(key, "an integer");
  return *reader.integer(key);
}

}  // namespace

void to_json(nlohmann::json& json, const WorkStep& step) {
  json = nlohmann::json::object();
  json["kind"] = rawValue(step.kind);
  if (step.activity) json["activity"] = rawValue(*step.activity);
  json["minutes"] = step.minutes;
  if (step.label) json["label"] = *step.label;
}

void from_json(const nlohmann::json& json, WorkStep& step) {
  const platform::JsonObjectReader reader(json);
  step.kind = requiredRaw(reader, "kind", [](std::string_view text) -> std::optional<WorkStep::Kind> {
    if (text == "work") return WorkStep::Kind::work;
    if (text == "rest") return WorkStep::Kind::rest;
    return std::nullopt;
  });
  step.activity.reset();
  if (reader.find("activity")) step.activity = requiredRaw(reader, "activity", workActivityFromRawValue);
  step.minutes = requiredInteger(reader, "minutes");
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
  flow.plan = requiredRaw(reader, "plan", workPlanFromRawValue);
  flow.activity = requiredRaw(reader, "activity", workActivityFromRawValue);
  flow.label = reader.string("label");
  const nlohmann::json& steps = reader.required("customSteps", "an array");
  if (!steps.is_array()) reader.throwTypeMismatch("customSteps", "an array", steps);
  flow.customSteps = steps.get<std::vector<WorkStep>>();
  flow.repeatCount = requiredInteger(reader, "repeatCount");
}

}  // namespace tovix::apps
