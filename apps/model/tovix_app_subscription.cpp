#include "apps/model/tovix_app_subscription.h"

#include "platform/json_members.h"

namespace tovix::apps {

nlohmann::ordered_json TovixAppSubscription::toJson() const {
  return {{"kind", kKindNames.name(kind)}, {"target", target}};
}

TovixAppSubscription TovixAppSubscription::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppSubscription subscription;
  subscription.kind = platform::requiredCase(read, "kind", kKindNames);
  subscription.target = read.requiredString("target");
  return subscription;
}

nlohmann::ordered_json TovixAppTimerDeclaration::toJson() const {
  auto json = nlohmann::ordered_json::object();
  platform::putMember(json, "everyMinutes", everyMinutes);
  return json;
}

TovixAppTimerDeclaration TovixAppTimerDeclaration::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  return {.everyMinutes = read.number("everyMinutes")};
}

}  // namespace tovix::apps
