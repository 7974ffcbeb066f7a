#include "mascot/behavior/mascot_runtime_snapshot.h"

#include "platform/json_reader.h"

namespace tovix::mascot {

namespace {

using platform::DecodingError;

// A list that must be there: missing throws keyNotFound, null valueNotFound.
std::vector<std::string> requiredStringList(const nlohmann::json& object, const platform::JsonObjectReader& reader,
                                            const char* key) {
  if (auto list = reader.stringList(key)) return std::move(*list);
  const auto kind = object.contains(key) ? DecodingError::Kind::valueNotFound : DecodingError::Kind::keyNotFound;
  throw DecodingError(kind, reader.codingPath(key), std::string("No value for key \"") + key + "\"");
}

}  // namespace

nlohmann::ordered_json encodeMascotRuntimeSnapshot(const MascotRuntimeSnapshot& snapshot) {
  nlohmann::ordered_json ordered;
  ordered["id"] = snapshot.id;
  if (snapshot.mascotId) ordered["mascotId"] = *snapshot.mascotId;
  ordered["name"] = snapshot.name;
  ordered["origin"] = snapshot.origin;
  if (snapshot.listingId) ordered["listingId"] = *snapshot.listingId;
  if (snapshot.slug) ordered["slug"] = *snapshot.slug;
  ordered["graphVersion"] = snapshot.graphVersion;
  ordered["initialNode"] = snapshot.initialNode;
  ordered["inputNames"] = snapshot.inputNames;
  ordered["behaviors"] = snapshot.behaviors;
  ordered["actions"] = snapshot.actions;
  return ordered;
}

MascotRuntimeSnapshot decodeMascotRuntimeSnapshot(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  return MascotRuntimeSnapshot{
      .id = reader.requiredString("id"),
      .mascotId = reader.string("mascotId"),
      .name = reader.requiredString("name"),
      .origin = reader.requiredString("origin"),
      .listingId = reader.string("listingId"),
      .slug = reader.string("slug"),
      .graphVersion = reader.requiredString("graphVersion"),
      .initialNode = reader.requiredString("initialNode"),
      .inputNames = requiredStringList(value, reader, "inputNames"),
      .behaviors = requiredStringList(value, reader, "behaviors"),
      .actions = requiredStringList(value, reader, "actions"),
  };
}

}  // namespace tovix::mascot
