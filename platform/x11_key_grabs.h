#pragma once

#include <optional>
#include <vector>

#include "platform/keyboard_tap.h"

struct _XDisplay;

namespace tovix::platform {

// The passive key grabs one X connection holds on its root window: each chord
// is grabbed synchronously together with its Caps Lock and Num Lock variants,
// so a press waits until the holder allows it on. A chord another client
// already holds is left out and logged, once per chord. Not thread-safe: the
// caller serialises every use of the connection.
class X11KeyGrabs {
 public:
  explicit X11KeyGrabs(_XDisplay* display) : display_(display) {}
  X11KeyGrabs(const X11KeyGrabs&) = delete;
  X11KeyGrabs& operator=(const X11KeyGrabs&) = delete;

  // Releases the earlier grabs and grabs `chords` anew.
  void grab(const std::vector<KeyChord>& chords);
  // Releases every grab.
  void release();
  // The held chord that a press of the key `keycode` sets off with the
  // modifier state `x11State` (lock bits aside); none when no grab matches.
  std::optional<KeyChord> chordAt(unsigned int keycode, unsigned int x11State) const;

 private:
  struct Grab {
    KeyChord chord;
    unsigned int keycode;
    unsigned int modifiers;  // X11 state bits
  };

  void grabVariants(const Grab& grab);
  void ungrabVariants(const Grab& grab);

  _XDisplay* display_;
  std::vector<unsigned int> locks_;  // the lock masks each held chord is grabbed with
  std::vector<Grab> held_;
  std::vector<KeyChord> reportedFailures_;
};

}  // namespace tovix::platform
