#include "platform/x11_key_grabs.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/x11_key_table.h"

namespace tovix::platform {

namespace {

// Xlib reports errors through one handler for the whole process. While a
// connection grabs, its errors are caught here instead of ending the program;
// errors of every other connection go on to the handler that was there before.
class GrabErrorTrap {
 public:
  explicit GrabErrorTrap(Display* display) : lock_(mutex()) {
    trapped() = display;
    failed() = false;
    previous() = XSetErrorHandler(&GrabErrorTrap::handle);
  }
  ~GrabErrorTrap() {
    XSetErrorHandler(previous());
    trapped() = nullptr;
  }
  GrabErrorTrap(const GrabErrorTrap&) = delete;
  GrabErrorTrap& operator=(const GrabErrorTrap&) = delete;

  // Waits for the server to answer every request sent so far and tells
  // whether any of them failed since the last call.
  bool failedSinceLastCheck() {
    XSync(trapped(), False);
    return std::exchange(failed(), false);
  }

 private:
  static int handle(Display* display, XErrorEvent* error) {
    if (display == trapped()) {
      failed() = true;
      return 0;
    }
    return previous() ? previous()(display, error) : 0;
  }

  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static Display*& trapped() {
    static Display* d = nullptr;
    return d;
  }
  static bool& failed() {
    static bool f = false;
    return f;
  }
  static XErrorHandler& previous() {
    static XErrorHandler h = nullptr;
    return h;
  }

  std::lock_guard<std::mutex> lock_;
};

// The modifier mask Num Lock is mapped to; 0 when no modifier carries it.
unsigned int numLockMask(Display* display) {
  const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(display);
  unsigned int mask = 0;
  for (int modifier = 0; numLock != 0 && modifier < 8; ++modifier) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      if (map->modifiermap[modifier * map->max_keypermod + i] == numLock) mask = 1U << modifier;
    }
  }
  XFreeModifiermap(map);
  return mask;
}

// Caps Lock and Num Lock change a press's modifier state, and a grab matches
// the exact state: each chord is grabbed with none, either and both.
std::vector<unsigned int> lockVariants(Display* display) {
  const unsigned int numLock = numLockMask(display);
  std::vector<unsigned int> variants{0, LockMask};
  if (numLock != 0 && numLock != LockMask) {
    variants.push_back(numLock);
    variants.push_back(numLock | LockMask);
  }
  return variants;
}

std::string describe(KeyChord chord) {
  char text[80];
  std::snprintf(text, sizeof(text), "key code %lld with modifiers 0x%llx", static_cast<long long>(chord.keyCode),
                static_cast<unsigned long long>(chord.modifiers));
  return text;
}

}  // namespace

void X11KeyGrabs::grab(const std::vector<KeyChord>& chords) {
  release();
  locks_ = lockVariants(display_);
  GrabErrorTrap trap(display_);
  for (const KeyChord& chord : chords) {
    const std::optional<std::uint32_t> keysym = X11KeyTable::keysym(chord.keyCode);
    const KeyCode keycode = keysym ? XKeysymToKeycode(display_, *keysym) : 0;
    if (keycode == 0) continue;  // no key of this keyboard types it
    const Grab grab{chord, keycode, X11KeyTable::x11Modifiers(chord.modifiers)};
    if (chordAt(grab.keycode, grab.modifiers)) continue;
    grabVariants(grab);
    if (!trap.failedSinceLastCheck()) {
      held_.push_back(grab);
      continue;
    }
    // Variants granted before the refused one are given back.
    ungrabVariants(grab);
    if (std::ranges::find(reportedFailures_, chord) == reportedFailures_.end()) {
      reportedFailures_.push_back(chord);
      logLine("hotkeys", "Another program holds the shortcut " + describe(chord) + "; it is not grabbed");
    }
  }
  trap.failedSinceLastCheck();
}

void X11KeyGrabs::release() {
  for (const Grab& grab : held_) ungrabVariants(grab);
  held_.clear();
  XFlush(display_);
}

std::optional<KeyChord> X11KeyGrabs::chordAt(unsigned int keycode, unsigned int x11State) const {
  constexpr unsigned int kModifierBits = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
  auto found = std::ranges::find_if(held_, [&](const Grab& grab) {
    return grab.keycode == keycode && grab.modifiers == (x11State & kModifierBits);
  });
  if (found == held_.end()) return std::nullopt;
  return found->chord;
}

void X11KeyGrabs::grabVariants(const Grab& grab) {
  for (unsigned int lock : locks_) {
    XGrabKey(display_, static_cast<int>(grab.keycode), grab.modifiers | lock, DefaultRootWindow(display_), False,
             GrabModeAsync, GrabModeSync);
  }
}

void X11KeyGrabs::ungrabVariants(const Grab& grab) {
  for (unsigned int lock : locks_) {
    XUngrabKey(display_, static_cast<int>(grab.keycode), grab.modifiers | lock, DefaultRootWindow(display_));
  }
}

}  // namespace tovix::platform
