#include "player/release_shape.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/json_parser.h"
#include "platform/text.h"

namespace tovix::player {

namespace {

bool isLinkString(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "blob", "data", "file"};
  const std::string scheme = platform::lowercasedForMatching(text.substr(0, colon));
  for (const std::string_view known : kSchemes) {
    if (scheme == known) return true;
  }
  return false;
}

}  // namespace

nlohmann::json withoutLinks(const nlohmann::json& value) {
  if (value.is_string()) return isLinkString(value.get_ref<const std::string&>()) ? nlohmann::json("") : value;
  if (value.is_array()) {
    nlohmann::json blanked = nlohmann::json::array();
    for (const auto& element : value) blanked.push_back(withoutLinks(element));
    return blanked;
  }
  if (value.is_object()) {
    nlohmann::json blanked = nlohmann::json::object();
    for (const auto& [key, member] : value.items()) blanked[key] = withoutLinks(member);
    return blanked;
  }
  return value;
}

std::optional<std::string> releaseShape(std::string_view document) {
  const auto parsed = platform::parseJsonStrict(document);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  nlohmann::json identity = nullptr;
  if (const auto release = parsed->find("release"); release != parsed->end() && release->is_object()) {
    if (const auto id = release->find("id"); id != release->end()) identity = *id;
  }
  const auto graph = parsed->find("runtimeGraph");
  const nlohmann::json blanked = graph == parsed->end() ? nlohmann::json(nullptr) : withoutLinks(*graph);
  try {
    return nlohmann::json::array({identity, blanked}).dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace tovix::player
