#pragma once

#include <functional>

#include "platform/uuid.h"

namespace tovix::overlay {
class OverlayManager;
struct OverlayControlContext;
}  // namespace tovix::overlay

namespace tovix::store {

class MascotOverlayRuntimeSurface;

// Everything the store asks of the mascot's overlay, in one place. Until an
// overlay module fills it, each member answers as if no overlay were on
// screen: nothing shows or expands, no runtime surface is attached, nothing
// is added to the control context or joined. The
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

  // Takes the mascot off the desk and forgets its configuration, as an
  // account change does.
  std::function<void()> teardownMascot = [] {};
  // Forgets the mascot the onboarding put on the desk.
  std::function<void()> clearOnboardingMascotState = [] {};

  // What the overlay adds to the control context the shell hands it, before
  // it is installed: the focus and navigation surfaces, the hotkey manager,
  // the session switcher, the app menu, the rehosting store and the
  // interaction observer, which only the overlay's own runtimes read. Until
  // then the context stays as the shell built it.
  std::function<void(overlay::OverlayControlContext& context)> completeControlContext =
      [](overlay::OverlayControlContext&) {};
  // The last steps of joining the overlay to the store, which wait for a
  // mascot on screen: the overlay's placement and presentation become the
  // store's, and its committed runtimes and newer releases reach the
  // mascot's updates. Runs once, as the join ends; nothing is joined yet.
  std::function<void(overlay::OverlayManager& overlay)> joinMascotOnScreen = [](overlay::OverlayManager&) {};
};

}  // namespace tovix::store
