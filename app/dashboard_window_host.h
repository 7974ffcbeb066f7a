#pragma once

#include <functional>

namespace tovix::app {

// The dashboard window as the shell drives it. Main thread only.
class DashboardWindowHost {
 public:
  virtual ~DashboardWindowHost() = default;

  // The window exists; it may be hidden.
  virtual bool hasWindow() const = 0;
  virtual bool isVisible() const = 0;
  // Shows the window in front of the others and gives it the keyboard.
  virtual void bringToFront() = 0;
  virtual void close() = 0;
  // `closing` runs once, when the window next closes; an empty function
  // forgets an earlier one.
  virtual void onNextClose(std::function<void()> closing) = 0;
};

}  // namespace tovix::app
