#pragma once

#include <memory>
#include <optional>
#include <string>

#include "focus/window_list.h"

namespace tovix::focus {

// The windows of an X11 display, read and activated through the window
// manager's EWMH hints: the client list, each window's _NET_WM_PID, title
// and class, and _NET_ACTIVE_WINDOW. Connects on first use and again after
// the connection broke. Without a display every call fails with a log line.
class XcbWindowList final : public WindowList {
 public:
  // `display` is the X display name, as DISPLAY gives it. An activation
  // counts as failed when the window manager has not made the window active
  // within `activationTimeoutSeconds`.
  explicit XcbWindowList(std::optional<std::string> display, double activationTimeoutSeconds = 1.0);
  ~XcbWindowList() override;
  XcbWindowList(const XcbWindowList&) = delete;
  XcbWindowList& operator=(const XcbWindowList&) = delete;

  std::vector<WindowInfo> windows() override;
  bool activate(std::uint32_t windowId) override;

 private:
  struct Connection;
  Connection* connection();

  std::optional<std::string> display_;
  double activationTimeoutSeconds_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace tovix::focus
