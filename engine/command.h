#pragma once

#include <optional>
#include <string>
#include <variant>

namespace tovix::engine {

enum class ClipKind { Pose, Move };

// What the engine asks of its host, in the order the host must carry it out.
struct ShowClip {
  std::string edge;
  ClipKind kind = ClipKind::Pose;
  double rate = 1.0;
  bool operator==(const ShowClip&) const = default;
};
struct ShowStill {
  std::string pose;
  bool operator==(const ShowStill&) const = default;
};
struct Preload {
  std::string edge;
  bool operator==(const Preload&) const = default;
};
struct PlaySound {
  std::string edge;
  bool operator==(const PlaySound&) const = default;
};
struct StopSounds {
  bool only_looping = false;
  bool operator==(const StopSounds&) const = default;
};
struct PoseEntered {
  std::string pose;
  bool operator==(const PoseEntered&) const = default;
};
struct Interrupted {
  std::string edge;
  bool operator==(const Interrupted&) const = default;
};
struct Spent {
  std::string name;
  bool used = false;
  bool operator==(const Spent&) const = default;
};
struct Error {
  std::string code;
  std::optional<std::string> detail;  // the engine always gives one; the boundary may not
  bool operator==(const Error&) const = default;
};

using Command =
    std::variant<ShowClip, ShowStill, Preload, PlaySound, StopSounds, PoseEntered, Interrupted, Spent, Error>;

}  // namespace tovix::engine
