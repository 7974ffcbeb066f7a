#pragma once

#include <functional>

#include "platform/uuid.h"

namespace tovix::store {

class MascotOverlayRuntimeSurface;

// Everything the store asks of the mascot's overlay, in one place. Until an
// overlay module fills it, each member answers as if no overlay were on
// screen: nothing shows or expands, no runtime surface is attached. The
// store's modules call through the seam when they need the overlay, never
// through a copy taken earlier, so an overlay built after them is heard.
struct OverlaySeam {
  // The hotkey router's expanded request and ask cards and session switcher.
  std::function<void()> showExpandedRequest = [] {};
  std::function<void(const platform::Uuid& interactionId)> showExpandedAsk = [](const platform::Uuid&) {};
  std::function<void()> showSessionSwitcher = [] {};
  std::function<void()> updateSessionSwitcher = [] {};
  std::function<void()> dismissSessionSwitcher = [] {};
  std::function<bool()> isExpandedInteractionActive = [] { return false; };
  // The overlay's hold on the mascot's player; null while none is attached.
  std::function<MascotOverlayRuntimeSurface*()> runtimeSurface = [] {
    return static_cast<MascotOverlayRuntimeSurface*>(nullptr);
  };
  // A toast came or went: the overlay moves its cards out of its way.
  std::function<void()> repositionForToast = [] {};
  // The participants of the surface layout changed.
  std::function<void()> surfaceParticipantsChanged = [] {};
};

}  // namespace tovix::store
