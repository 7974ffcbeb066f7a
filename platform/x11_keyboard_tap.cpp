#include "platform/x11_keyboard_tap.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/x11_key_grabs.h"
#include "platform/x11_key_table.h"

namespace tovix::platform {

struct X11KeyboardTap::Connection {
  Display* display = nullptr;
  int xinputOpcode = 0;
  std::unique_ptr<X11KeyGrabs> grabs;
  std::map<int, std::uint64_t> heldModifierKeys;  // keycode → the modifier bit it holds
  // Set once the server went away; Xlib ends the process on any further use.
  bool lost = false;

  ~Connection() {
    if (!display || lost) return;  // a lost connection is left unclosed rather than end the process
    grabs->release();
    XCloseDisplay(display);
  }

  // Opens the display and asks for raw key presses and releases on its root
  // window; false without XInput 2.2.
  bool open(const std::string& name) {
    display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) return false;
    grabs = std::make_unique<X11KeyGrabs>(display);
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &xinputOpcode, &event, &error)) return false;
    int major = 2;
    int minor = 2;  // from 2.1 on, raw events reach every client that asks, grabs or not
    if (XIQueryVersion(display, &major, &minor) != Success || major * 100 + minor < 202) return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return true;
  }

  std::uint32_t keysymOf(int keycode) const {
    return static_cast<std::uint32_t>(XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0));
  }

  // -1 for a key the stored key codes do not name.
  std::int64_t keyCodeOf(int keycode) const { return X11KeyTable::keyCode(keysymOf(keycode)).value_or(-1); }

  std::uint64_t heldModifiers() const {
    std::uint64_t modifiers = 0;
    for (const auto& [keycode, flag] : heldModifierKeys) modifiers |= flag;
    return modifiers;
  }
};

// What the listener hands to the handlers once the connection is free again.
struct X11KeyboardTap::Incoming {
  enum class Kind { chordPressed, replayed, keyObserved, modifiersChanged } kind;
  KeyChord chord;
  Time time = CurrentTime;
};

X11KeyboardTap::X11KeyboardTap(std::string display) : displayName_(std::move(display)) {}

X11KeyboardTap::~X11KeyboardTap() { remove(); }

bool X11KeyboardTap::install(Handlers handlers) {
  {
    std::lock_guard lock(handlersMutex_);
    handlers_ = std::move(handlers);
  }
  if (!listening_) {
    stopListening();
    installed_ = start();
  }
  if (!installed_) {
    std::lock_guard lock(handlersMutex_);
    handlers_ = {};
  }
  return installed_;
}

void X11KeyboardTap::remove() {
  stopListening();
  {
    std::lock_guard lock(connectionMutex_);
    connection_.reset();
  }
  std::lock_guard lock(handlersMutex_);
  handlers_ = {};
  installed_ = false;
}

bool X11KeyboardTap::isEnabled() const { return listening_; }

bool X11KeyboardTap::enable() {
  if (!installed_) return false;
  if (listening_) {
    setGrabs(chords_);
    return true;
  }
  stopListening();
  return start();
}

void X11KeyboardTap::setGrabs(std::vector<KeyChord> chords) {
  chords_ = std::move(chords);
  {
    std::lock_guard lock(connectionMutex_);
    if (!connection_ || connection_->lost) return;
    connection_->grabs->grab(chords_);
  }
  // Waiting for the grabs' answers may have queued events the listener's
  // poll will not see.
  wakeListener();
}

bool X11KeyboardTap::start() {
  auto connection = std::make_unique<Connection>();
  if (!connection->open(displayName_)) return false;
  if (!wake_.valid()) wake_ = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wake_.valid()) return false;
  connection->grabs->grab(chords_);
  {
    std::lock_guard lock(connectionMutex_);
    connection_ = std::move(connection);
  }
  listening_ = true;
  listener_ = std::thread([this] { listen(); });
  return true;
}

void X11KeyboardTap::stopListening() {
  if (!listener_.joinable()) return;
  stopping_ = true;
  wakeListener();
  listener_.join();
  stopping_ = false;
}

void X11KeyboardTap::wakeListener() {
  const std::uint64_t one = 1;
  if (wake_.valid()) (void)!write(wake_.get(), &one, sizeof(one));
}

void X11KeyboardTap::listen() {
  const int xFd = ConnectionNumber(connection_->display);
  for (;;) {
    pollfd fds[] = {{xFd, POLLIN, 0}, {wake_.get(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      (void)!read(wake_.get(), &count, sizeof(count));
    }
    if (stopping_) break;
    if (fds[0].revents & (POLLHUP | POLLERR)) {
      std::lock_guard lock(connectionMutex_);
      connection_->lost = true;
      break;
    }
    for (const Incoming& incoming : drainEvents()) deliver(incoming);
  }
  listening_ = false;
}

// Reads every queued event; the decisions that need the connection (keysyms,
// the grab list) are made here, under its lock, and the handlers run later
// without it.
std::vector<X11KeyboardTap::Incoming> X11KeyboardTap::drainEvents() {
  std::lock_guard lock(connectionMutex_);
  Connection& connection = *connection_;
  std::vector<Incoming> incoming;
  while (XPending(connection.display) > 0) {
    XEvent event;
    XNextEvent(connection.display, &event);
    if (event.type == KeyPress) {
      // A press the grab list no longer holds (it changed meanwhile), or
      // another key while a swallowed chord's key stays down, is let go on
      // unjudged; the raw event reports it.
      const std::optional<KeyChord> chord = connection.grabs->chordAt(event.xkey.keycode, event.xkey.state);
      incoming.push_back({chord ? Incoming::Kind::chordPressed : Incoming::Kind::replayed, chord.value_or(KeyChord{}),
                          event.xkey.time});
      continue;
    }
    XGenericEventCookie& cookie = event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != connection.xinputOpcode) continue;
    if (!XGetEventData(connection.display, &cookie)) continue;
    const bool pressed = cookie.evtype == XI_RawKeyPress;
    const bool released = cookie.evtype == XI_RawKeyRelease;
    const int keycode = static_cast<const XIRawEvent*>(cookie.data)->detail;
    XFreeEventData(connection.display, &cookie);
    if (!pressed && !released) continue;
    if (const std::uint64_t flag = X11KeyTable::modifierFlag(connection.keysymOf(keycode))) {
      const std::uint64_t before = connection.heldModifiers();
      if (pressed) {
        connection.heldModifierKeys[keycode] = flag;
      } else {
        connection.heldModifierKeys.erase(keycode);
      }
      const std::uint64_t after = connection.heldModifiers();
      if (after != before) incoming.push_back({Incoming::Kind::modifiersChanged, {0, after}});
      continue;
    }
    const std::uint64_t modifiers = connection.heldModifiers();
    const auto x11Keycode = static_cast<unsigned int>(keycode);
    if (pressed && !connection.grabs->chordAt(x11Keycode, X11KeyTable::x11Modifiers(modifiers))) {
      incoming.push_back({Incoming::Kind::keyObserved, {connection.keyCodeOf(keycode), modifiers}});
    }
  }
  return incoming;
}

void X11KeyboardTap::deliver(const Incoming& incoming) {
  TapVerdict verdict = TapVerdict::pass;
  {
    std::lock_guard lock(handlersMutex_);
    switch (incoming.kind) {
      case Incoming::Kind::chordPressed:
        if (handlers_.chordPressed) verdict = handlers_.chordPressed(incoming.chord);
        break;
      case Incoming::Kind::replayed:
        break;
      case Incoming::Kind::keyObserved:
        if (handlers_.keyObserved) handlers_.keyObserved(incoming.chord);
        return;
      case Incoming::Kind::modifiersChanged:
        if (handlers_.modifiersChanged) handlers_.modifiersChanged(incoming.chord.modifiers);
        return;
    }
  }
  // The keyboard stays frozen until this answer: a replayed press goes on to
  // the focused window as if nothing had grabbed it.
  std::lock_guard lock(connectionMutex_);
  XAllowEvents(connection_->display, verdict == TapVerdict::swallow ? AsyncKeyboard : ReplayKeyboard, incoming.time);
  XFlush(connection_->display);
}

}  // namespace tovix::platform
