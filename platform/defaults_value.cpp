#include "platform/defaults_value.h"

#include <cmath>
#include <limits>

#include "platform/overloaded.h"

namespace tovix::platform {

namespace {

constexpr std::string_view kDateTag = "$date";
constexpr std::string_view kDataTag = "$data";
constexpr std::string_view kDictionaryTag = "$dictionary";

bool isTag(std::string_view key) { return key == kDateTag || key == kDataTag || key == kDictionaryTag; }

nlohmann::json encodeMembers(const DefaultsValue::Dictionary& dictionary) {
  auto object = nlohmann::json::object();
  for (const auto& [key, member] : dictionary) object[key] = encodeDefaultsValue(member);
  return object;
}

std::optional<DefaultsValue> decodeMembers(const nlohmann::json& object) {
  DefaultsValue::Dictionary dictionary;
  for (const auto& [key, member] : object.items()) {
    auto decoded = decodeDefaultsValue(member);
    if (!decoded) return std::nullopt;
    dictionary.emplace(key, std::move(*decoded));
  }
  return DefaultsValue(std::move(dictionary));
}

std::optional<DefaultsValue> decodeTagged(std::string_view tag, const nlohmann::json& content) {
  if (tag == kDateTag) {
    if (!content.is_number()) return std::nullopt;
    return DefaultsValue(DefaultsDate{content.get<double>()});
  }
  if (tag == kDataTag) {
    if (!content.is_string()) return std::nullopt;
    auto bytes = base64UrlDecode(content.get_ref<const std::string&>());
    if (!bytes) return std::nullopt;
    return DefaultsValue(std::move(*bytes));
  }
  if (!content.is_object()) return std::nullopt;
  return decodeMembers(content);
}

}  // namespace

bool DefaultsValue::isFinite() const {
  return std::visit(Overloaded{
                        [](double number) { return std::isfinite(number); },
                        [](const DefaultsDate& date) { return std::isfinite(date.seconds); },
                        [](const Array& array) {
                          for (const auto& element : array)
                            if (!element.isFinite()) return false;
                          return true;
                        },
                        [](const Dictionary& dictionary) {
                          for (const auto& [key, member] : dictionary)
                            if (!member.isFinite()) return false;
                          return true;
                        },
                        [](const auto&) { return true; },
                    },
                    storage_);
}

nlohmann::json encodeDefaultsValue(const DefaultsValue& value) {
  return std::visit(Overloaded{
                        [](bool flag) -> nlohmann::json { return flag; },
                        [](std::int64_t integer) -> nlohmann::json { return integer; },
                        [](double number) -> nlohmann::json { return number; },
                        [](const std::string& text) -> nlohmann::json { return text; },
                        [](const DefaultsDate& date) -> nlohmann::json { return {{kDateTag, date.seconds}}; },
                        [](const Bytes& bytes) -> nlohmann::json { return {{kDataTag, base64UrlEncode(bytes)}}; },
                        [](const DefaultsValue::Array& array) -> nlohmann::json {
                          auto list = nlohmann::json::array();
                          for (const auto& element : array) list.push_back(encodeDefaultsValue(element));
                          return list;
                        },
                        [](const DefaultsValue::Dictionary& dictionary) -> nlohmann::json {
                          auto object = encodeMembers(dictionary);
                          if (dictionary.size() == 1 && isTag(dictionary.begin()->first))
                            return {{kDictionaryTag, std::move(object)}};
                          return object;
                        },
                    },
                    value.storage());
}

std::optional<DefaultsValue> decodeDefaultsValue(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::boolean:
      return DefaultsValue(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return DefaultsValue(json.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      const auto number = json.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return DefaultsValue(static_cast<std::int64_t>(number));
    }
    case nlohmann::json::value_t::number_float:
      return DefaultsValue(json.get<double>());
    case nlohmann::json::value_t::string:
      return DefaultsValue(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      DefaultsValue::Array array;
      array.reserve(json.size());
      for (const auto& element : json) {
        auto decoded = decodeDefaultsValue(element);
        if (!decoded) return std::nullopt;
        array.push_back(std::move(*decoded));
      }
      return DefaultsValue(std::move(array));
    }
    case nlohmann::json::value_t::object:
      if (json.size() == 1 && isTag(json.begin().key())) return decodeTagged(json.begin().key(), json.begin().value());
      return decodeMembers(json);
    default:
      return std::nullopt;
  }
}

}  // namespace tovix::platform
