#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control/arbitration/app_attention_mode.h"

namespace tovix::control {

// Which app owns the user's attention, if any, and how strongly.
struct ResolvedAppAttention {
  std::optional<std::string> ownerAppId;
  AppAttentionMode mode = AppAttentionMode::background;
  double priority = 0;
  std::optional<std::string> reason;

  // Nobody owns attention: everything shows.
  static ResolvedAppAttention unowned() { return {}; }

  // The attention gate: an item of `appId` shows when the mode is background,
  // when nobody owns attention, or when the app is the owner (exact text
  // equality).
  bool passesGate(std::string_view appId) const {
    return mode == AppAttentionMode::background || !ownerAppId || *ownerAppId == appId;
  }

  friend bool operator==(const ResolvedAppAttention&, const ResolvedAppAttention&) = default;
};

}  // namespace tovix::control
