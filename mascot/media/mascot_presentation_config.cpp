#include "mascot/media/mascot_presentation_config.h"

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace tovix::mascot {

namespace {

constexpr const char* kFacingTexts[] = {"left", "neutral", "right"};

}  // namespace

MascotPresentationConfig MascotPresentationConfig::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  const platform::JsonObjectReader reader(json, codingPath);
  const auto text = reader.string("naturalFacing");
  if (!text) return {};
  for (int i = 0; i < 3; ++i) {
    if (*text == kFacingTexts[i]) return {static_cast<MascotNaturalFacing>(i)};
  }
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("naturalFacing"),
                                "Cannot initialize MascotNaturalFacing from invalid String value " + *text);
}

nlohmann::json MascotPresentationConfig::toJson() const {
  nlohmann::json json = nlohmann::json::object();
  if (naturalFacing) json["naturalFacing"] = kFacingTexts[static_cast<int>(*naturalFacing)];
  return json;
}

}  // namespace tovix::mascot
