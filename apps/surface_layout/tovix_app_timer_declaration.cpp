#include "apps/surface_layout/tovix_app_timer_declaration.h"

#include "apps/surface_layout/tovix_surface_json.h"

namespace tovix::apps {

TovixAppTimerDeclaration decodeTimerDeclaration(const nlohmann::json& json, const std::string& codingPath) {
  return {.everyMinutes = optionalJsonNumber(platform::JsonObjectReader(json, codingPath), "everyMinutes")};
}

nlohmann::json encode(const TovixAppTimerDeclaration& declaration) {
  auto json = nlohmann::json::object();
  putIfPresent(json, "everyMinutes", declaration.everyMinutes);
  return json;
}

}  // namespace tovix::apps
