#include "apps/surface_layout/tovix_app_surface_presentation.h"

#include "apps/surface_layout/tovix_surface_json.h"

namespace tovix::apps {

TovixAppSurfacePresentation decodePresentation(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  TovixAppSurfacePresentation presentation;
  presentation.preset = optionalJsonEnum(reader, "preset", kTovixSurfaceArchetypeNames, "TovixSurfaceArchetype");
  if (const auto anchor = optionalJsonReader(reader, "anchor")) {
    presentation.anchor = TovixAppSurfaceAnchorSpec{
        .to = optionalJsonEnum(*anchor, "to", kTovixAppSurfaceAnchorTargetNames, "TovixAppSurfaceAnchorTarget"),
        .part = optionalJsonEnum(*anchor, "part", kTovixAppSurfaceAnchorPartNames, "TovixAppSurfaceAnchorPart")};
  }
  if (const auto place = optionalJsonReader(reader, "place")) {
    presentation.place = TovixAppSurfacePlace{
        .side = optionalJsonEnum(*place, "side", kTovixAppSurfaceSideNames, "TovixAppSurfaceSide"),
        .align = optionalJsonEnum(*place, "align", kTovixAppSurfaceAlignNames, "TovixAppSurfaceAlign")};
  }
  if (const auto size = optionalJsonReader(reader, "size")) {
    presentation.size = TovixAppSurfaceSize{.maxWidth = optionalJsonNumber(*size, "maxWidth"),
                                            .maxHeight = optionalJsonNumber(*size, "maxHeight")};
  }
  presentation.track = optionalJsonEnum(reader, "track", kTovixAppSurfaceTrackNames, "TovixAppSurfaceTrack");
  if (const auto offset = optionalJsonReader(reader, "offset")) {
    presentation.offset = TovixAppSurfaceOffset{.main = optionalJsonNumber(*offset, "main"),
                                                .cross = optionalJsonNumber(*offset, "cross"),
                                                .x = optionalJsonNumber(*offset, "x"),
                                                .y = optionalJsonNumber(*offset, "y")};
  }
  return presentation;
}

nlohmann::json encode(const TovixAppSurfacePresentation& presentation) {
  auto json = nlohmann::json::object();
  putEnumIfPresent(json, "preset", presentation.preset, kTovixSurfaceArchetypeNames);
  if (const auto& anchor = presentation.anchor) {
    auto& object = json["anchor"] = nlohmann::json::object();
    putEnumIfPresent(object, "to", anchor->to, kTovixAppSurfaceAnchorTargetNames);
    putEnumIfPresent(object, "part", anchor->part, kTovixAppSurfaceAnchorPartNames);
  }
  if (const auto& place = presentation.place) {
    auto& object = json["place"] = nlohmann::json::object();
    putEnumIfPresent(object, "side", place->side, kTovixAppSurfaceSideNames);
    putEnumIfPresent(object, "align", place->align, kTovixAppSurfaceAlignNames);
  }
  if (const auto& size = presentation.size) {
    auto& object = json["size"] = nlohmann::json::object();
    putIfPresent(object, "maxWidth", size->maxWidth);
    putIfPresent(object, "maxHeight", size->maxHeight);
  }
  putEnumIfPresent(json, "track", presentation.track, kTovixAppSurfaceTrackNames);
  if (const auto& offset = presentation.offset) {
    auto& object = json["offset"] = nlohmann::json::object();
    putIfPresent(object, "main", offset->main);
    putIfPresent(object, "cross", offset->cross);
    putIfPresent(object, "x", offset->x);
    putIfPresent(object, "y", offset->y);
  }
  return json;
}

}  // namespace tovix::apps
