#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/hosting/mascot_overlay.h"
#include "apps/surface_layout/tovix_surface_participant.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "ui/first_responder.h"
#include "ui/key_event.h"
#include "ui/view.h"

namespace tovix::apps {

// What the panel around the mascot draws: the space surfaces and the app menu,
// which of them the arbiter lets show and in which order, and which of them
// receives the keyboard. An id is active while it is visible and has an
// overlay; the keyboard owner is always absent or active. Main thread only.
//
// The panel's key handling names the overlay whose content holds its first
// responder (`responderOverlayID`), as only the panel knows where in its view
// tree the focus sits.
class MascotOverlayStore {
 public:
  const std::map<std::string, MascotOverlay>& overlaysByParticipantID() const { return overlays_; }
  const std::map<std::string, TovixSurfaceParticipation>& hostParticipationsByID() const { return participations_; }
  const std::optional<std::string>& keyboardOwnerParticipantID() const { return keyboardOwner_; }

  // Fires after every write, also of an equal value: readers redraw.
  platform::Signal<> changed;
  // Called after the host overlays (the app menu) or their participations changed.
  std::function<void()> onHostPresentationChanged;

  // Adds or replaces an overlay; one that draws like the stored one is ignored.
  void retain(MascotOverlay overlay);
  // Removes an overlay with its participation.
  void dismiss(const std::string& participantID);
  bool isActive(const std::string& participantID) const;
  // Adds or replaces a host overlay with its participation; the ids must match.
  void presentHost(MascotOverlay overlay, TovixSurfaceParticipation participation);
  // Takes over which participants are visible, stacked bottom first.
  void applySurfaceDecisions(const std::vector<TovixSurfaceParticipantDecision>& decisions);
  // Makes an active overlay the keyboard owner; anything else changes nothing.
  void claimKeyboard(const std::string& participantID);

  // The overlay that owns keyboard commands now.
  std::optional<std::string> commandRendererID(const std::optional<std::string>& responderOverlayID) const;
  // Offers a key press to the overlay that owns the keyboard; false when it
  // has no handler or nothing is visible, so the panel's shortcuts get it.
  bool handleKeyDown(const ui::KeyEvent& event, const std::optional<ui::FirstResponder>& firstResponder,
                     const std::optional<std::string>& responderOverlayID, bool hasFocus) const;

  // The visible overlays, bottom first.
  std::vector<MascotOverlay> visibleOverlays() const;
  // The visible overlays stacked bottom first, each filling the panel and
  // tagged with its participant id; `menu` draws the app menu.
  ui::View view(const std::function<ui::View()>& menu) const;

 private:
  const MascotOverlay* overlayContaining(const std::optional<std::string>& responderOverlayID) const;
  const MascotOverlay* keyboardTarget(const std::optional<std::string>& responderOverlayID) const;
  void dropInactiveKeyboardOwner();

  std::map<std::string, MascotOverlay> overlays_;
  std::map<std::string, TovixSurfaceParticipation> participations_;
  std::vector<std::string> visibleParticipantIDs_;
  std::optional<std::string> keyboardOwner_;
  platform::SequenceChecker sequence_{"MascotOverlayStore"};
};

}  // namespace tovix::apps
