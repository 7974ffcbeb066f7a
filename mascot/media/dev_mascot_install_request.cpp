#include "mascot/media/dev_mascot_install_request.h"

#include "platform/json_members.h"
#include "platform/json_reader.h"

namespace tovix::mascot {

using platform::JsonObjectReader;

DevMascotInstallRequest DevMascotInstallRequest::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  DevMascotInstallRequest request{reader.string("slug"), reader.boolean("activate"), {}};
  request.config = TovixAnimationConfig::fromJson(reader.required("config", "an object"), reader.codingPath("config"));
  return request;
}

nlohmann::json DevMascotInstallRequest::toJson() const {
  nlohmann::json json = {{"config", config.toJson()}};
  platform::putMember(json, "slug", slug);
  platform::putMember(json, "activate", activate);
  return json;
}

DevMascotRemoveRequest DevMascotRemoveRequest::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.string("slug"), reader.string("name")};
}

nlohmann::json DevMascotRemoveRequest::toJson() const {
  nlohmann::json json = nlohmann::json::object();
  platform::putMember(json, "slug", slug);
  platform::putMember(json, "name", name);
  return json;
}

}  // namespace tovix::mascot
