#include "apps/model/tovix_app_connection_decl.h"

#include "platform/json_members.h"

namespace tovix::apps {

nlohmann::ordered_json TovixConnectionInstall::toJson() const {
  nlohmann::ordered_json json{{"type", kTovixConnectionInstallKindNames.name(type)}};
  platform::putMember(json, "path", path);
  platform::putMember(json, "scopes", scopes);
  return json;
}

TovixConnectionInstall TovixConnectionInstall::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixConnectionInstall install;
  install.type = platform::requiredCase(read, "type", kTovixConnectionInstallKindNames);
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
  connection.required = platform::requiredMember<bool>(read, "required");
  if (const nlohmann::json* install = read.object("install"))
    connection.install = TovixConnectionInstall::fromJson(*install, read.codingPath("install"));
  return connection;
}

}  // namespace tovix::apps
