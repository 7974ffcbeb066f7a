#include "control/arbitration/app_attention_mode.h"

#include <string>

#include "platform/json_reader.h"

namespace tovix::control {

std::string_view rawValue(AppAttentionMode mode) {
  switch (mode) {
    case AppAttentionMode::background: return "background";
    case AppAttentionMode::focused: return "focused";
    case AppAttentionMode::exclusive: return "exclusive";
  }
  return "background";
}

std::optional<AppAttentionMode> appAttentionModeFromRawValue(std::string_view text) {
  for (auto mode : {AppAttentionMode::background, AppAttentionMode::focused, AppAttentionMode::exclusive}) {
    if (rawValue(mode) == text) return mode;
  }
  return std::nullopt;
}

nlohmann::json encodeAppAttentionMode(AppAttentionMode mode) { return std::string(rawValue(mode)); }

AppAttentionMode decodeAppAttentionMode(const nlohmann::json& value, const std::string& codingPath) {
  if (!value.is_string()) platform::throwTypeMismatch(codingPath, "a string", value);
  const auto& text = value.get_ref<const std::string&>();
  if (auto mode = appAttentionModeFromRawValue(text)) return *mode;
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, codingPath,
                                "Cannot initialize AppAttentionMode from invalid String value " + text);
}

}  // namespace tovix::control
