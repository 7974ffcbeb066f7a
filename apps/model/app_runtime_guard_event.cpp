#include "apps/model/app_runtime_guard_event.h"

#include "platform/json_members.h"

namespace tovix::apps {

nlohmann::ordered_json AppRuntimeGuardEvent::toJson() const {
  nlohmann::ordered_json json{
      {"at", at}, {"appId", appId}, {"capability", capability}, {"method", method}, {"outcome", outcome}};
  platform::putMember(json, "detail", detail);
  platform::putMember(json, "surfaceId", surfaceId);
  return json;
}

AppRuntimeGuardEvent AppRuntimeGuardEvent::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  AppRuntimeGuardEvent event;
  event.at = platform::requiredMember<double>(read, "at");
  event.appId = read.requiredString("appId");
  event.capability = read.requiredString("capability");
  event.method = read.requiredString("method");
  event.outcome = read.requiredString("outcome");
  event.detail = read.string("detail");
  event.surfaceId = read.string("surfaceId");
  return event;
}

}  // namespace tovix::apps
