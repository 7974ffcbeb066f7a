#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tovix::platform {

// A key with its modifiers as shortcuts store them: `keyCode` names a key by
// its position on a US keyboard, `modifiers` holds event-flag bits (Shift
// 0x20000, Control 0x40000, Option 0x80000, Command 0x100000; no other bit).
struct KeyChord {
  std::int64_t keyCode = 0;
  std::uint64_t modifiers = 0;
  bool operator==(const KeyChord&) const = default;
};

enum class TapVerdict { pass, swallow };

// The desktop's keyboard, seen from outside any window of ours: presses of
// chosen chords are held until the program decides whether they are its own
// (swallowed) or go on to the focused application (passed); every other key
// press and every modifier change is only observed.
//
// Handlers run on the tap's own thread, one at a time, and must answer at
// once: they may read state shared with the main thread but never wait on it.
class KeyboardTap {
 public:
  struct Handlers {
    // A press of a chord in the grab list; the key reaches the focused
    // application only when the verdict is `pass`.
    std::function<TapVerdict(KeyChord)> chordPressed;
    // A press of any other key, which the focused application gets anyway.
    std::function<void(KeyChord)> keyObserved;
    // The four modifier bits held after a modifier key went down or up.
    std::function<void(std::uint64_t modifiers)> modifiersChanged;
  };

  virtual ~KeyboardTap() = default;

  // Starts delivering to `handlers`; false when no tap can be made (no
  // display, or one without the needed extensions). Installing again replaces
  // the handlers.
  virtual bool install(Handlers handlers) = 0;
  // Stops delivering and releases every grab. The handlers are not called
  // after this returns.
  virtual void remove() = 0;
  // True while installed and delivering.
  virtual bool isEnabled() const = 0;
  // Resumes a tap that stopped delivering; returns whether it now does.
  virtual bool enable() = 0;
  // The chords held for a verdict from now on, replacing the earlier list.
  virtual void setGrabs(std::vector<KeyChord> chords) = 0;
};

}  // namespace tovix::platform
