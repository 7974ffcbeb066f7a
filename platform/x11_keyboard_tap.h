#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/keyboard_tap.h"

namespace tovix::platform {

// The keyboard tap of an X11 desktop, on a connection and thread of its own.
// Chords in the grab list are passive grabs on the root window that freeze
// the keyboard until the verdict: `pass` replays the press to the focused
// window, `swallow` drops it. XInput 2 raw key events, which every client
// hears whatever the focus and the grabs, give the held modifiers and the
// other key presses; a key the stored key codes do not name is observed with
// key code -1.
class X11KeyboardTap final : public KeyboardTap {
 public:
  // An empty `display` is the one $DISPLAY names.
  explicit X11KeyboardTap(std::string display = {});
  ~X11KeyboardTap() override;
  X11KeyboardTap(const X11KeyboardTap&) = delete;
  X11KeyboardTap& operator=(const X11KeyboardTap&) = delete;

  // False without a display or without XInput 2.2.
  bool install(Handlers handlers) override;
  void remove() override;
  bool isEnabled() const override;
  // Grabs the chords again (one another program held may be free now), or
  // connects anew when the connection was lost.
  bool enable() override;
  void setGrabs(std::vector<KeyChord> chords) override;

 private:
  struct Connection;
  struct Incoming;

  bool start();
  void stopListening();
  void listen();
  std::vector<Incoming> drainEvents();
  void deliver(const Incoming& incoming);
  void wakeListener();

  const std::string displayName_;

  std::mutex handlersMutex_;  // held while a handler runs
  Handlers handlers_;
  bool installed_ = false;

  std::mutex connectionMutex_;  // held around every Xlib call
  std::unique_ptr<Connection> connection_;
  std::vector<KeyChord> chords_;

  FileDescriptor wake_;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> listening_ = false;
  std::thread listener_;
};

}  // namespace tovix::platform
