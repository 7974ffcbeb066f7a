#include "apps/surface_layout/tovix_surface_json.h"

namespace tovix::apps {

std::optional<double> optionalJsonNumber(const platform::JsonObjectReader& reader, std::string_view key) {
  const auto* member = reader.find(key);
  if (!member) return std::nullopt;
  if (!member->is_number()) reader.throwTypeMismatch(key, "a number", *member);
  return member->get<double>();
}

std::optional<nlohmann::json> optionalJsonObject(const platform::JsonObjectReader& reader, std::string_view key) {
  const auto* member = reader.find(key);
  if (!member) return std::nullopt;
  if (!member->is_object()) reader.throwTypeMismatch(key, "an object", *member);
  return *member;
}

std::optional<platform::JsonObjectReader> optionalJsonReader(const platform::JsonObjectReader& reader,
                                                             std::string_view key) {
  const auto* member = reader.find(key);
  if (!member) return std::nullopt;
  return platform::JsonObjectReader(*member, reader.codingPath(key));
}

void throwUnknownEnumText(std::string codingPath, std::string_view typeName, std::string_view text) {
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, std::move(codingPath),
                                "Cannot initialize " + std::string(typeName) + " from invalid String value " +
                                    std::string(text));
}

}  // namespace tovix::apps
