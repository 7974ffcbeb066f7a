#include "apps/model/mascot_runtime_snapshot.h"

#include "agents/json_member_reader.h"
#include "agents/json_member_writer.h"

namespace tovix::apps {

nlohmann::ordered_json MascotRuntimeSnapshot::toJson() const {
  nlohmann::ordered_json json{{"id", id}};
  agents::putIfPresent(json, "mascotId", mascotId);
  json["name"] = name;
  json["origin"] = origin;
  agents::putIfPresent(json, "listingId", listingId);
  agents::putIfPresent(json, "slug", slug);
  json["graphVersion"] = graphVersion;
  json["initialNode"] = initialNode;
  json["inputNames"] = inputNames;
  json["behaviors"] = behaviors;
  json["actions"] = actions;
  return json;
}

MascotRuntimeSnapshot MascotRuntimeSnapshot::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader read(json, codingPath);
  const auto list = [&](std::string_view key) { return agents::requiredMember(read, key, read.stringList(key)); };
  MascotRuntimeSnapshot snapshot;
  snapshot.id = read.requiredString("id");
  snapshot.mascotId = read.string("mascotId");
  snapshot.name = read.requiredString("name");
  snapshot.origin = read.requiredString("origin");
  snapshot.listingId = read.string("listingId");
  snapshot.slug = read.string("slug");
  snapshot.graphVersion = read.requiredString("graphVersion");
  snapshot.initialNode = read.requiredString("initialNode");
  snapshot.inputNames = list("inputNames");
  snapshot.behaviors = list("behaviors");
  snapshot.actions = list("actions");
  return snapshot;
}

}  // namespace tovix::apps
