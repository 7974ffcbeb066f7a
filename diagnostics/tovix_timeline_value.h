#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::diagnostics {

// One detail value of a timeline event: any JSON-like datum.
class TovixTimelineValue {
 public:
  using Strings = std::vector<std::string>;
  using Array = std::vector<TovixTimelineValue>;
  using Object = std::map<std::string, TovixTimelineValue>;
  using Storage = std::variant<bool, std::int64_t, double, std::string, Strings, Array, Object, std::nullptr_t>;

  TovixTimelineValue() : storage_(nullptr) {}
  TovixTimelineValue(std::nullptr_t) : storage_(nullptr) {}
  TovixTimelineValue(bool value) : storage_(value) {}
  TovixTimelineValue(int value) : storage_(std::int64_t{value}) {}
  TovixTimelineValue(std::int64_t value) : storage_(value) {}
  TovixTimelineValue(double value) : storage_(value) {}
  TovixTimelineValue(std::string value) : storage_(std::move(value)) {}
  TovixTimelineValue(const char* value) : storage_(std::string(value)) {}
  TovixTimelineValue(Strings value) : storage_(std::move(value)) {}
  TovixTimelineValue(Array value) : storage_(std::move(value)) {}
  TovixTimelineValue(Object value) : storage_(std::move(value)) {}

  const Storage& storage() const { return storage_; }

  // The value of a dynamic datum, tested in this order: null (nullptr), a
  // Boolean, an integer (int, long, long long), a finite double, a finite
  // float (widened), a finite long double, text (std::string, const char*),
  // a list of text, a list of std::any (elements without a JSON form left
  // out) and a std::map<std::string, std::any> (entries left out likewise).
  // Anything else, a non-finite number included, has no JSON form.
  static std::optional<TovixTimelineValue> jsonSafe(const std::any& value);

  // The JSON form. Performs no checks: a non-finite double passes through.
  nlohmann::json toJson() const;

  // Same case and equal payloads; doubles compare as numbers, so NaN is never
  // equal to anything.
  friend bool operator==(const TovixTimelineValue& a, const TovixTimelineValue& b);

 private:
  Storage storage_;
};

using TovixTimelineDetails = std::map<std::string, TovixTimelineValue>;

}  // namespace tovix::diagnostics
