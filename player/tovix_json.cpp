#include "player/tovix_json.h"

#include <nlohmann/json.hpp>

namespace tovix::player {

TovixJSON TovixJSON::read(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::boolean:
      return TovixJSON(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return TovixJSON(json.get<double>());
    case nlohmann::json::value_t::string:
      return TovixJSON(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      Array elements;
      elements.reserve(json.size());
      for (const auto& element : json) elements.push_back(read(element));
      return TovixJSON(std::move(elements));
    }
    case nlohmann::json::value_t::object: {
      Object members;
      for (const auto& [key, member] : json.items()) members.emplace(key, read(member));
      return TovixJSON(std::move(members));
    }
    default:
      return TovixJSON();
  }
}

}  // namespace tovix::player
