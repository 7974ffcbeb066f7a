#include "mascot/media/dev_mascot_install_request.h"

#include "mascot/media/config_json.h"
#include "platform/json_reader.h"

namespace tovix::mascot {

using config_json::putOptional;
using platform::JsonObjectReader;

DevMascotInstallRequest DevMascotInstallRequest::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  DevMascotInstallRequest request{reader.string("slug"), reader.boolean("activate"), {}};
  request.config = TovixAnimationConfig::decode(reader.required("config", "an object"), reader.codingPath("config"));
  return request;
}

nlohmann::json DevMascotInstallRequest::encode() const {
  nlohmann::json json = {{"config", config.encode()}};
  putOptional(json, "slug", slug);
  putOptional(json, "activate", activate);
  return json;
}

DevMascotRemoveRequest DevMascotRemoveRequest::decode(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {reader.string("slug"), reader.string("name")};
}

nlohmann::json DevMascotRemoveRequest::encode() const {
  nlohmann::json json = nlohmann::json::object();
  putOptional(json, "slug", slug);
  putOptional(json, "name", name);
  return json;
}

}  // namespace tovix::mascot
