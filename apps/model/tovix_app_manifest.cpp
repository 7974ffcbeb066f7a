#include "apps/model/tovix_app_manifest.h"

#include "platform/json_members.h"

namespace tovix::apps {

nlohmann::ordered_json TovixAppRuntime::toJson() const {
  nlohmann::ordered_json json{{"type", kTovixAppRuntimeKindNames.name(type)}};
  platform::putMember(json, "entry", entry);
  return json;
}

TovixAppRuntime TovixAppRuntime::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppRuntime runtime;
  runtime.type = platform::requiredCase(read, "type", kTovixAppRuntimeKindNames);
  runtime.entry = read.string("entry");
  return runtime;
}

nlohmann::ordered_json TovixAppPermission::toJson() const { return {{"rawValue", rawValue}}; }

TovixAppPermission TovixAppPermission::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return {.rawValue = platform::JsonObjectReader(json, codingPath).requiredString("rawValue")};
}

nlohmann::ordered_json TovixAppManifest::toJson() const {
  return {{"id", id},
          {"name", name},
          {"description", description},
          {"version", version},
          {"runtime", runtime.toJson()},
          {"permissions", platform::toJsonValue<nlohmann::ordered_json>(permissions)},
          {"reactions", platform::toJsonValue<nlohmann::ordered_json>(reactions)},
          {"connections", platform::toJsonValue<nlohmann::ordered_json>(connections)},
          {"settings", platform::toJsonValue<nlohmann::ordered_json>(settings)},
          {"subscriptions", platform::toJsonValue<nlohmann::ordered_json>(subscriptions)},
          {"timers", platform::toJsonValue<nlohmann::ordered_json>(timers)}};
}

TovixAppManifest TovixAppManifest::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppManifest manifest;
  manifest.id = read.requiredString("id");
  manifest.name = read.requiredString("name");
  manifest.description = read.string("description").value_or("");
  manifest.version = read.requiredString("version");
  manifest.runtime = platform::requiredMember<TovixAppRuntime>(read, "runtime");
  manifest.permissions = platform::requiredMember<std::vector<TovixAppPermission>>(read, "permissions");
  manifest.reactions = platform::memberOr<std::vector<TovixAppReactionDeclaration>>(read, "reactions", {});
  manifest.connections = platform::requiredMember<std::vector<TovixAppConnectionDecl>>(read, "connections");
  manifest.settings = platform::requiredMember<std::map<std::string, TovixAppSettingSchema>>(read, "settings");
  manifest.subscriptions =
      platform::memberOr<std::vector<TovixAppSubscription>>(read, "subscriptions", {});
  manifest.timers = platform::memberOr<std::map<std::string, TovixAppTimerDeclaration>>(read, "timers", {});
  return manifest;
}

}  // namespace tovix::apps
