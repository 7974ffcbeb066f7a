#include "apps/surface_layout/tovix_app_surface_geometry.h"

#include "platform/json_members.h"

namespace tovix::apps {

namespace {

using platform::DecodingError;
using platform::JsonObjectReader;


}  // namespace

nlohmann::json toJson(const TovixAppSurfaceRect& rect) {
  return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

nlohmann::json toJson(const TovixAppSurfaceGeometry& geometry) {
  nlohmann::json json{{"anchor", geometry.anchor},
                      {"side", geometry.side},
                      {"align", geometry.align},
                      {"track", geometry.track},
                      {"priority", geometry.priority},
                      {"screen", toJson(geometry.screen)},
                      {"anchorRect", toJson(geometry.anchorRect)},
                      {"frame", toJson(geometry.frame)},
                      {"visible", geometry.visible},
                      {"stackIndex", geometry.stackIndex},
                      {"debugReasons", geometry.debugReasons}};
  platform::putMember(json, "visibilityReason", geometry.visibilityReason);
  return json;
}

TovixAppSurfaceRect surfaceRectFromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  return {platform::requiredMember<double>(reader, "x"), platform::requiredMember<double>(reader, "y"),
          platform::requiredMember<double>(reader, "width"), platform::requiredMember<double>(reader, "height")};
}

TovixAppSurfaceGeometry surfaceGeometryFromJson(const nlohmann::json& json, const std::string& codingPath) {
  const JsonObjectReader reader(json, codingPath);
  const auto rect = [&](std::string_view key) {
    return surfaceRectFromJson(reader.required(key, "an object"), reader.codingPath(key));
  };
  TovixAppSurfaceGeometry geometry{
      .anchor = reader.requiredString("anchor"),
      .side = reader.requiredString("side"),
      .align = reader.requiredString("align"),
      .track = reader.requiredString("track"),
      .priority = platform::requiredMember<double>(reader, "priority"),
      .screen = rect("screen"),
      .anchorRect = rect("anchorRect"),
      .frame = rect("frame"),
  };
  geometry.visible = platform::requiredMember<bool>(reader, "visible");
  geometry.visibilityReason = reader.string("visibilityReason");
  geometry.stackIndex = platform::requiredMember<std::int64_t>(reader, "stackIndex");
  geometry.debugReasons = platform::requiredMember<std::vector<std::string>>(reader, "debugReasons");
  return geometry;
}

}  // namespace tovix::apps
