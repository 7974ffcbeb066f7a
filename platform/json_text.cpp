#include "platform/json_text.h"

#include "platform/json_parser.h"

namespace tovix::platform {

namespace {

template <class Json>
std::optional<Json> parse(std::string_view text) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

template <class Json>
std::string compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text) { return parseJsonStrict(text); }

std::optional<nlohmann::ordered_json> parseOrderedJson(std::string_view text) {
  return parse<nlohmann::ordered_json>(text);
}

std::string compactText(const nlohmann::ordered_json& value) { return compact(value); }

std::string compactText(const nlohmann::json& value) { return compact(value); }

// nlohmann::json keeps its objects in a std::map, so its text is sorted.
std::string canonicalText(const nlohmann::ordered_json& value) { return compact(nlohmann::json(value)); }

std::string canonicalText(const nlohmann::json& value) { return compact(value); }

}  // namespace tovix::platform
