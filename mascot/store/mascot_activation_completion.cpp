#include "mascot/store/mascot_activation_completion.h"

#include "platform/json_reader.h"

namespace tovix::mascot {

namespace {

std::string lengthPrefixed(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

}  // namespace

std::string MascotActivationCompletion::presentationId() const {
  return runtime.mascotId.text() + "|" + std::to_string(runtime.resourceVersionNumber) + "|" +
         lengthPrefixed(runtime.runtimeBuildId) + "|" + lengthPrefixed(runtime.runtimeContentHash);
}

MascotActivationCompletion MascotActivationCompletion::fromJson(const nlohmann::json& json) {
  MascotActivationCompletion completion{MascotRuntimeVersionIdentity::fromJson(json)};
  const platform::JsonObjectReader reader(json);
  completion.name = reader.requiredString("name");
  completion.detail = reader.requiredString("detail");
  completion.performanceInput = reader.string("performanceInput");
  const auto& showcase = reader.required("shouldShowcase", "a Boolean");
  if (!showcase.is_boolean()) reader.throwTypeMismatch("shouldShowcase", "a Boolean", showcase);
  completion.shouldShowcase = showcase.get<bool>();
  return completion;
}

nlohmann::json MascotActivationCompletion::toJson() const {
  auto json = runtime.toJson();
  json["name"] = name;
  json["detail"] = detail;
  if (performanceInput) json["performanceInput"] = *performanceInput;
  json["shouldShowcase"] = shouldShowcase;
  return json;
}

}  // namespace tovix::mascot
