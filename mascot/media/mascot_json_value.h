#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tovix::mascot {

// A JSON value kept whole, as a delivery response arrived. Integers that fit
// 64 signed bits stay integers; an integer never equals a double (1 and 1.0
// differ) and a NaN equals nothing.
class MascotJSONValue {
 public:
  using Array = std::vector<MascotJSONValue>;
  using Object = std::map<std::string, MascotJSONValue>;
  using Storage = std::variant<bool, std::int64_t, double, std::string, Array, Object, std::nullptr_t>;

  MascotJSONValue() : value_(nullptr) {}
  explicit MascotJSONValue(Storage value) : value_(std::move(value)) {}

  static MascotJSONValue fromJson(const nlohmann::json& json);
  // The untyped tree; encoding writes the same.
  nlohmann::json foundationObject() const;

  const Storage& value() const { return value_; }

  friend bool operator==(const MascotJSONValue&, const MascotJSONValue&) = default;

 private:
  Storage value_;
};

}  // namespace tovix::mascot
