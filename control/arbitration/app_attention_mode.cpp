#include "control/arbitration/app_attention_mode.h"

#include <string>

#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::control {

namespace {

using M = AppAttentionMode;

constexpr auto kNames =
    platform::enumNames<M>({{M::background, "background"}, {M::focused, "focused"}, {M::exclusive, "exclusive"}});

}  // namespace

std::string_view rawValue(AppAttentionMode mode) { return kNames.name(mode); }

std::optional<AppAttentionMode> appAttentionModeFromRawValue(std::string_view text) { return kNames.parse(text); }

nlohmann::json encodeAppAttentionMode(AppAttentionMode mode) { return std::string(rawValue(mode)); }

AppAttentionMode decodeAppAttentionMode(const nlohmann::json& value, const std::string& codingPath) {
  if (!value.is_string()) platform::throwTypeMismatch(codingPath, "a string", value);
  const auto& text = value.get_ref<const std::string&>();
  if (auto mode = appAttentionModeFromRawValue(text)) return *mode;
  throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, codingPath,
                                "Cannot initialize AppAttentionMode from invalid String value " + text);
}

}  // namespace tovix::control
