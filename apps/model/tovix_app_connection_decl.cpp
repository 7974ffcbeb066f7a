#include "apps/model/tovix_app_connection_decl.h"

#include "agents/json_member_writer.h"
#include "apps/model/manifest_json.h"

namespace tovix::apps {

nlohmann::ordered_json TovixConnectionInstall::toJson() const {
  nlohmann::ordered_json json{{"type", kTovixConnectionInstallKindNames.name(type)}};
  agents::putIfPresent(json, "path", path);
  agents::putIfPresent(json, "scopes", scopes);
  return json;
}

TovixConnectionInstall TovixConnectionInstall::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixConnectionInstall install;
  install.type = agents::requiredCase(read, "type", kTovixConnectionInstallKindNames);
  install.path = read.string("path");
  install.scopes = read.stringList("scopes");
  return install;
}

nlohmann::ordered_json TovixAppConnectionDecl::toJson() const {
  nlohmann::ordered_json json{{"id", id}, {"provider", provider}, {"required", required}};
  if (install) json["install"] = install->toJson();
  return json;
}

TovixAppConnectionDecl TovixAppConnectionDecl::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppConnectionDecl connection;
  connection.id = read.requiredString("id");
  connection.provider = read.requiredString("provider");
  connection.required = manifest_json::requiredBoolean(read, "required");
  if (const nlohmann::json* install = read.object("install"))
    connection.install = TovixConnectionInstall::fromJson(*install, read.codingPath("install"));
  return connection;
}

}  // namespace tovix::apps
