#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "control/arbitration/app_control_state.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

// The attention claim of each running app: at most one state per app id. The
// apps runtime sets and clears them; the control layer reads them. Every
// change raises the revision, calls onStateChanged, tells observers and
// writes a "control.app_state.changed" timeline event. Main thread only.
class AppControlStateChannel {
 public:
  // Stores the state under its app id. Setting an identical state is still a change.
  void set(AppControlState state);
  // Removes one app's state; nothing happens when it has none.
  void clear(const std::string& appId);
  // Removes every state; nothing happens when there is none.
  void clearAll();

  const std::map<std::string, AppControlState>& statesByAppId() const { return statesByAppId_; }
  std::int64_t revision() const { return revision_; }

  // Called after each change, before the timeline event. The central store sets it.
  std::function<void()> onStateChanged;

  // Called after each change, after onStateChanged.
  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

 private:
  void didChange();

  std::map<std::string, AppControlState> statesByAppId_;
  std::int64_t revision_ = 0;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AppControlStateChannel"};
};

}  // namespace tovix::control
