#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace tovix::player {

enum class EngineClipKind {
  pose = 1,  // a looping clip shown while resting at a pose
  move = 2,  // a transition clip between poses
};

// One thing the engine asks of the player; a list of them is carried out in
// order.
struct EngineCommand {
  struct showClip {
    std::string edge;
    EngineClipKind kind = EngineClipKind::pose;
    double rate = 1.0;
    bool operator==(const showClip&) const = default;
  };
  struct showStill {
    std::string pose;
    bool operator==(const showStill&) const = default;
  };
  struct preload {
    std::string edge;
    bool operator==(const preload&) const = default;
  };
  struct playSound {
    std::string edge;
    bool operator==(const playSound&) const = default;
  };
  struct stopSounds {
    bool onlyLooping = false;
    bool operator==(const stopSounds&) const = default;
  };
  struct poseEntered {
    std::string pose;
    bool operator==(const poseEntered&) const = default;
  };
  struct interrupted {
    std::string edge;
    bool operator==(const interrupted&) const = default;
  };
  struct spent {
    std::string name;
    bool used = false;
    bool operator==(const spent&) const = default;
  };
  struct error {
    std::string code;
    std::optional<std::string> detail;
    bool operator==(const error&) const = default;
  };

  using Case = std::variant<showClip, showStill, preload, playSound, stopSounds, poseEntered, interrupted, spent, error>;
  Case value;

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
