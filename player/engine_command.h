#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "engine/command.h"

namespace tovix::player {

// One thing the engine asks of the player, as the engine declares it; a list
// of them is carried out in order.
struct EngineCommand {
  engine::Command value;

  bool operator==(const EngineCommand&) const = default;
};

// The value of one input.
using EngineValue = std::variant<bool, double>;

// A snapshot of the engine for diagnostics and preloading.
struct EngineState {
  std::uint64_t now = 0;
  std::optional<std::string> pose;
  std::optional<std::string> showing;
  bool moving = false;
  std::uint64_t shownAt = 0;
  std::uint64_t length = 0;
  std::optional<std::string> pendingMove;
  std::optional<std::uint64_t> pendingAt;
  bool pending = false;

  bool operator==(const EngineState&) const = default;
};

}  // namespace tovix::player

template <>
struct std::hash<tovix::player::EngineCommand> {
  std::size_t operator()(const tovix::player::EngineCommand& command) const noexcept;
};
