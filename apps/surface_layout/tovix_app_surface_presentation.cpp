#include "apps/surface_layout/tovix_app_surface_presentation.h"

#include "platform/json_members.h"

namespace tovix::apps {

TovixAppSurfacePresentation presentationFromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  TovixAppSurfacePresentation presentation;
  presentation.preset = platform::optionalCase(reader, "preset", kTovixSurfaceArchetypeNames);
  if (const auto anchor = platform::optionalMember<platform::JsonObjectReader>(reader, "anchor")) {
    presentation.anchor = TovixAppSurfaceAnchorSpec{
        .to = platform::optionalCase(*anchor, "to", kTovixAppSurfaceAnchorTargetNames),
        .part = platform::optionalCase(*anchor, "part", kTovixAppSurfaceAnchorPartNames)};
  }
  if (const auto place = platform::optionalMember<platform::JsonObjectReader>(reader, "place")) {
    presentation.place = TovixAppSurfacePlace{
        .side = platform::optionalCase(*place, "side", kTovixAppSurfaceSideNames),
        .align = platform::optionalCase(*place, "align", kTovixAppSurfaceAlignNames)};
  }
  if (const auto size = platform::optionalMember<platform::JsonObjectReader>(reader, "size")) {
    presentation.size = TovixAppSurfaceSize{.maxWidth = (*size).number("maxWidth"),
                                            .maxHeight = (*size).number("maxHeight")};
  }
  presentation.track = platform::optionalCase(reader, "track", kTovixAppSurfaceTrackNames);
  if (const auto offset = platform::optionalMember<platform::JsonObjectReader>(reader, "offset")) {
    presentation.offset = TovixAppSurfaceOffset{.main = (*offset).number("main"),
                                                .cross = (*offset).number("cross"),
                                                .x = (*offset).number("x"),
                                                .y = (*offset).number("y")};
  }
  return presentation;
}

nlohmann::json toJson(const TovixAppSurfacePresentation& presentation) {
  auto json = nlohmann::json::object();
  platform::putCase(json, "preset", presentation.preset, kTovixSurfaceArchetypeNames);
  if (const auto& anchor = presentation.anchor) {
    auto& object = json["anchor"] = nlohmann::json::object();
    platform::putCase(object, "to", anchor->to, kTovixAppSurfaceAnchorTargetNames);
    platform::putCase(object, "part", anchor->part, kTovixAppSurfaceAnchorPartNames);
  }
  if (const auto& place = presentation.place) {
    auto& object = json["place"] = nlohmann::json::object();
    platform::putCase(object, "side", place->side, kTovixAppSurfaceSideNames);
    platform::putCase(object, "align", place->align, kTovixAppSurfaceAlignNames);
  }
  if (const auto& size = presentation.size) {
    auto& object = json["size"] = nlohmann::json::object();
    platform::putMember(object, "maxWidth", size->maxWidth);
    platform::putMember(object, "maxHeight", size->maxHeight);
  }
  platform::putCase(json, "track", presentation.track, kTovixAppSurfaceTrackNames);
  if (const auto& offset = presentation.offset) {
    auto& object = json["offset"] = nlohmann::json::object();
    platform::putMember(object, "main", offset->main);
    platform::putMember(object, "cross", offset->cross);
    platform::putMember(object, "x", offset->x);
    platform::putMember(object, "y", offset->y);
  }
  return json;
}

}  // namespace tovix::apps
