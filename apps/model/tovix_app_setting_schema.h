#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/enum_names.h"

namespace tovix::apps {

enum class TovixAppSettingType : std::uint8_t { number, string, boolean };

inline constexpr auto kTovixAppSettingTypeNames =
    platform::enumNames<TovixAppSettingType>({{TovixAppSettingType::number, "number"},
                                              {TovixAppSettingType::string, "string"},
                                              {TovixAppSettingType::boolean, "boolean"}});

enum class TovixAppNumberFormat : std::uint8_t { integer, decimal };

inline constexpr auto kTovixAppNumberFormatNames = platform::enumNames<TovixAppNumberFormat>(
    {{TovixAppNumberFormat::integer, "integer"}, {TovixAppNumberFormat::decimal, "decimal"}});

// One choice of a setting; lists identify an option by its value.
struct TovixAppSettingOption {
  std::string value;  // what is stored
  std::string label;  // what is shown

  const std::string& identity() const { return value; }

  nlohmann::ordered_json toJson() const;
  static TovixAppSettingOption fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppSettingOption&, const TovixAppSettingOption&) = default;
};

// The typed description of one app setting. Decoding checks types only: a
// default that does not match `type`, or bounds the wrong way round, pass.
struct TovixAppSettingSchema {
  TovixAppSettingType type = TovixAppSettingType::number;
  std::string label;
  std::optional<double> defaultNumber;
  std::optional<std::string> defaultString;
  std::optional<bool> defaultBoolean;
  std::optional<double> minValue;
  std::optional<double> maxValue;
  std::optional<double> step;
  std::optional<TovixAppNumberFormat> numberFormat;
  std::optional<std::string> unit;
  // Written also when empty; an absent key decodes as empty.
  std::vector<TovixAppSettingOption> options;
  std::optional<std::int64_t> displayOrder;

  nlohmann::ordered_json toJson() const;
  static TovixAppSettingSchema fromJson(const nlohmann::json& json, const std::string& codingPath = {});

  friend bool operator==(const TovixAppSettingSchema&, const TovixAppSettingSchema&) = default;
};

}  // namespace tovix::apps
