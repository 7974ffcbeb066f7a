#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovix::focus {

// One top-level window of the desktop.
struct WindowInfo {
  std::uint32_t id = 0;
  // The process that says it owns the window, when it says so.
  std::optional<std::int32_t> pid;
  std::string title;
  // The two halves of the window's class: instance and class name.
  std::string instanceName;
  std::string className;
  bool operator==(const WindowInfo&) const = default;
};

// The desktop's windows, as the window manager lists them. Used from one
// thread at a time.
class WindowList {
 public:
  virtual ~WindowList() = default;
  // The managed windows from the bottom of the stack to the top; empty when
  // no display can be reached.
  virtual std::vector<WindowInfo> windows() = 0;
  // Asks the window manager to raise and focus the window; true only once it
  // is the active window.
  virtual bool activate(std::uint32_t windowId) = 0;
};

}  // namespace tovix::focus
