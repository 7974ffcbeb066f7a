#include "apps/surface_layout/tovix_app_surface_geometry.h"

#include "apps/surface_layout/tovix_surface_json.h"

namespace tovix::apps {

namespace {

using platform::DecodingError;
using platform::JsonObjectReader;

const nlohmann::json& required(const JsonObjectReader& reader, std::string_view key) {
  const auto* member = reader.find(key);
  if (!member) {
    throw DecodingError(DecodingError::Kind::keyNotFound, reader.codingPath(key), "No value for a required key.");
  }
  return *member;
}

double requiredNumber(const JsonObjectReader& reader, std::string_view key) {
  const auto& member = required(reader, key);
  if (!member.is_number()) reader.throwTypeMismatch(key, "a number", member);
  return member.get<double>();
}

}  // namespace

nlohmann::json encode(const TovixAppSurfaceRect& rect) {
  return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

nlohmann::json encode(const TovixAppSurfaceGeometry& geometry) {
  nlohmann::json json{{"anchor", geometry.anchor},
                      {"side", geometry.side},
                      {"align", geometry.align},
                      {"track", geometry.track},
                      {"priority", geometry.priority},
                      {"screen", encode(geometry.screen)},
                      {"anchorRect", encode(geometry.anchorRect)},
                      {"frame", encode(geometry.frame)},
                      {"visible", geometry.visible},
                      {"stackIndex", geometry.stackIndex},
                      {"debugReasons", geometry.debugReasons}};
  putIfPresent(json, "visibilityReason", geometry.visibilityReason);
  return json;
}

TovixAppSurfaceRect decodeSurfaceRect(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {requiredNumber(reader, "x"), requiredNumber(reader, "y"), requiredNumber(reader, "width"),
          requiredNumber(reader, "height")};
}

TovixAppSurfaceGeometry decodeSurfaceGeometry(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  const auto rect = [&](std::string_view key) {
    return decodeSurfaceRect(required(reader, key), reader.codingPath(key));
  };
  TovixAppSurfaceGeometry geometry{
      .anchor = reader.requiredString("anchor"),
      .side = reader.requiredString("side"),
      .align = reader.requiredString("align"),
      .track = reader.requiredString("track"),
      .priority = requiredNumber(reader, "priority"),
      .screen = rect("screen"),
      .anchorRect = rect("anchorRect"),
      .frame = rect("frame"),
  };
  const auto& visible = required(reader, "visible");
  if (!visible.is_boolean()) reader.throwTypeMismatch("visible", "a Boolean", visible);
  geometry.visible = visible.get<bool>();
  geometry.visibilityReason = reader.string("visibilityReason");
  const auto& stackIndex = required(reader, "stackIndex");
  const auto index = platform::jsonInteger(stackIndex);
  if (!index) reader.throwTypeMismatch("stackIndex", "an integer", stackIndex);
  geometry.stackIndex = *index;
  required(reader, "debugReasons");
  geometry.debugReasons = *reader.stringList("debugReasons");
  return geometry;
}

}  // namespace tovix::apps
