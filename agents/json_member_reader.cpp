#include "agents/json_member_reader.h"

#include "platform/json_parser.h"

namespace tovix::agents {

nlohmann::json parseJsonBody(std::string_view body) {
  platform::JsonSyntaxError syntaxError;
  std::optional<nlohmann::json> parsed = platform::parseJsonStrict(body, &syntaxError);
  if (!parsed)
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, {},
                                  "The given data was not valid JSON: " + syntaxError.reason + " at byte " +
                                      std::to_string(syntaxError.offset) + ".");
  return std::move(*parsed);
}

std::optional<AnyCodable::Map> readMap(const platform::JsonObjectReader& read, std::string_view key) {
  const nlohmann::json* object = read.object(key);
  if (object == nullptr) return std::nullopt;
  return AnyCodable::mapFromJson(*object, read.codingPath(key));
}

std::optional<AnyCodable::Map> decodeFlexibleObject(const platform::JsonObjectReader& read, std::string_view key,
                                                    std::string_view scalarName) {
  const nlohmann::json* value = read.find(key);
  if (value == nullptr) return std::nullopt;
  const std::string path = read.codingPath(key);
  try {
    // An object that cannot be read as a map cannot be read as one value
    // either: both stop at the same member.
    if (value->is_object()) return AnyCodable::mapFromJson(*value, path);
    AnyCodable::Map map;
    map.emplace(std::string(scalarName), AnyCodable::fromJson(*value, path));
    return map;
  } catch (const platform::DecodingError&) {
    return std::nullopt;
  }
}

void throwMissingMember(const platform::JsonObjectReader& read, std::string_view key) {
  throw platform::DecodingError(platform::DecodingError::Kind::keyNotFound, read.codingPath(key),
                                "No value for a required key.");
}

void throwUnknownCase(const platform::JsonObjectReader& read, std::string_view key) {
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, read.codingPath(key),
                                "The text names no known case.");
}

}  // namespace tovix::agents
