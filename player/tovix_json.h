#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tovix::player {

// Any JSON value as a tree, passed through untouched (an edge's movement
// payload). Only JSON true and false are Booleans; every number is a double.
// Equality is structural, objects compared as unordered maps.
class TovixJSON {
 public:
  using Array = std::vector<TovixJSON>;
  using Object = std::map<std::string, TovixJSON>;
  using Null = std::monostate;
  using Storage = std::variant<bool, double, std::string, Array, Object, Null>;

  TovixJSON() : value_(Null{}) {}
  explicit TovixJSON(Storage value) : value_(std::move(value)) {}

  static TovixJSON read(const nlohmann::json& json);

  const Storage& value() const { return value_; }
  bool isNull() const { return std::holds_alternative<Null>(value_); }

  friend bool operator==(const TovixJSON&, const TovixJSON&) = default;

 private:
  Storage value_;
};

}  // namespace tovix::player
