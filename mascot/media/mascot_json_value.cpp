#include "mascot/media/mascot_json_value.h"

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"
#include "platform/overloaded.h"

namespace tovix::mascot {

MascotJSONValue MascotJSONValue::fromJson(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::boolean:
      return MascotJSONValue(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      if (const auto integer = platform::jsonInteger(json)) return MascotJSONValue(*integer);
      return MascotJSONValue(json.get<double>());
    case nlohmann::json::value_t::number_float:
      return MascotJSONValue(json.get<double>());
    case nlohmann::json::value_t::string:
      return MascotJSONValue(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      Array array;
      for (const auto& element : json) array.push_back(fromJson(element));
      return MascotJSONValue(std::move(array));
    }
    case nlohmann::json::value_t::object: {
      Object object;
      for (const auto& [key, member] : json.items()) object.emplace(key, fromJson(member));
      return MascotJSONValue(std::move(object));
    }
    default:
      return MascotJSONValue();
  }
}

nlohmann::json MascotJSONValue::foundationObject() const {
  return std::visit(platform::Overloaded{
                        [](const Array& array) {
                          nlohmann::json json = nlohmann::json::array();
                          for (const auto& element : array) json.push_back(element.foundationObject());
                          return json;
                        },
                        [](const Object& object) {
                          nlohmann::json json = nlohmann::json::object();
                          for (const auto& [key, member] : object) json[key] = member.foundationObject();
                          return json;
                        },
                        [](const auto& scalar) { return nlohmann::json(scalar); },
                    },
                    value_);
}

}  // namespace tovix::mascot
