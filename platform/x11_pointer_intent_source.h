#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/executor.h"
#include "platform/file_descriptor.h"
#include "platform/lifetime_guard.h"
#include "platform/pointer_intent_source.h"

namespace tovix::platform {

// Hears the X server's raw button presses (XInput 2), which reach every
// client whichever window the pointer is over, on a connection and thread of
// its own, and reports them on `loop`. Reports nothing when the display
// cannot be opened or lacks XInput 2.
class X11PointerIntentSource final : public PointerIntentSource {
 public:
  // Converts the root window's coordinates to screen points; called on `loop`.
  using ToScreen = std::function<ScreenLocation(int rootX, int rootY)>;

  // An empty `display` is the one $DISPLAY names.
  X11PointerIntentSource(Executor& loop, ToScreen toScreen, const std::string& display = {});
  ~X11PointerIntentSource() override;
  X11PointerIntentSource(const X11PointerIntentSource&) = delete;
  X11PointerIntentSource& operator=(const X11PointerIntentSource&) = delete;

  bool isListening() const { return listener_.joinable(); }

 private:
  struct XConnection;

  // Its posted reports enter by `entry`, taken on the owner's thread.
  void listen(const LifetimeGuard::Entry& entry);

  Executor& loop_;
  ToScreen toScreen_;
  std::unique_ptr<XConnection> connection_;
  FileDescriptor stop_;
  std::thread listener_;
  LifetimeGuard lifetime_;
};

}  // namespace tovix::platform
