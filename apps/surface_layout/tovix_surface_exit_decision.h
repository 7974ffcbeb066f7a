#pragma once

#include <cstdint>
#include <string>

namespace tovix::apps {

// What Escape does to a surface: close it, send an action to its app, or
// pass on to whoever else handles Escape.
class TovixSurfaceExitDecision {
 public:
  enum class Case : std::uint8_t { close, action, passThrough };

  static TovixSurfaceExitDecision close() { return TovixSurfaceExitDecision(Case::close, {}); }
  static TovixSurfaceExitDecision action(std::string actionId) {
    return TovixSurfaceExitDecision(Case::action, std::move(actionId));
  }
  static TovixSurfaceExitDecision passThrough() { return TovixSurfaceExitDecision(Case::passThrough, {}); }

  Case value() const { return value_; }
  // The action id of an action; empty for the other cases.
  const std::string& actionId() const { return actionId_; }
  // "close", "action:<id>" or "pass-through".
  std::string text() const {
    switch (value_) {
      case Case::close: return "close";
      case Case::action: return "action:" + actionId_;
      case Case::passThrough: break;
    }
    return "pass-through";
  }

  friend bool operator==(const TovixSurfaceExitDecision&, const TovixSurfaceExitDecision&) = default;

 private:
  TovixSurfaceExitDecision(Case value, std::string actionId) : value_(value), actionId_(std::move(actionId)) {}

  Case value_;
  std::string actionId_;
};

}  // namespace tovix::apps
