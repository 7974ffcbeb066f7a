#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tovix::mascot {

// What a behaviour's dedupe key belongs to: one agent session, or the app as
// a whole.
struct MascotBehaviorScope {
  std::optional<std::string> sessionId;  // absent: the app scope

  static MascotBehaviorScope session(std::string id) { return {std::move(id)}; }
  static MascotBehaviorScope app() { return {}; }

  // "session:<id>:<key>" or "app:<key>": what builders store and clears name.
  std::string scopedKey(std::string_view key) const {
    if (sessionId) return "session:" + *sessionId + ":" + std::string(key);
    return "app:" + std::string(key);
  }

  bool operator==(const MascotBehaviorScope&) const = default;
};

}  // namespace tovix::mascot
