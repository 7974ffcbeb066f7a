#include "apps/model/tovix_app_manifest.h"

#include "agents/json_member_writer.h"
#include "apps/model/manifest_json.h"

namespace tovix::apps {

using manifest_json::recordList;
using manifest_json::recordListJson;
using manifest_json::recordMap;
using manifest_json::recordMapJson;

nlohmann::ordered_json TovixAppRuntime::toJson() const {
  nlohmann::ordered_json json{{"type", kTovixAppRuntimeKindNames.name(type)}};
  agents::putIfPresent(json, "entry", entry);
  return json;
}

TovixAppRuntime TovixAppRuntime::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppRuntime runtime;
  runtime.type = agents::requiredCase(read, "type", kTovixAppRuntimeKindNames);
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
          {"permissions", recordListJson(permissions)},
          {"reactions", recordListJson(reactions)},
          {"connections", recordListJson(connections)},
          {"settings", recordMapJson(settings)},
          {"subscriptions", recordListJson(subscriptions)},
          {"timers", recordMapJson(timers)}};
}

TovixAppManifest TovixAppManifest::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  TovixAppManifest manifest;
  manifest.id = read.requiredString("id");
  manifest.name = read.requiredString("name");
  manifest.description = read.string("description").value_or("");
  manifest.version = read.requiredString("version");
  manifest.runtime =
      TovixAppRuntime::fromJson(manifest_json::requiredObject(read, "runtime"), read.codingPath("runtime"));
  manifest.permissions =
      recordList<TovixAppPermission>(manifest_json::requiredArray(read, "permissions"), read.codingPath("permissions"));
  if (const nlohmann::json* reactions = read.array("reactions"))
    manifest.reactions = recordList<TovixAppReactionDeclaration>(*reactions, read.codingPath("reactions"));
  manifest.connections = recordList<TovixAppConnectionDecl>(manifest_json::requiredArray(read, "connections"),
                                                            read.codingPath("connections"));
  manifest.settings =
      recordMap<TovixAppSettingSchema>(manifest_json::requiredObject(read, "settings"), read.codingPath("settings"));
  if (const nlohmann::json* subscriptions = read.array("subscriptions"))
    manifest.subscriptions = recordList<TovixAppSubscription>(*subscriptions, read.codingPath("subscriptions"));
  if (const nlohmann::json* timers = read.object("timers"))
    manifest.timers = recordMap<TovixAppTimerDeclaration>(*timers, read.codingPath("timers"));
  return manifest;
}

}  // namespace tovix::apps
