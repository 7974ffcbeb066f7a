#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_surface_command.h"
#include "apps/surface_layout/tovix_surface_definition.h"
#include "apps/surface_layout/tovix_surface_participant.h"
#include "apps/surfaces/tovix_surface_command_route.h"

namespace tovix::apps {

// A host surface and what it does with a keyboard command; true when it
// handled the command.
struct TovixSurfaceCommandRegistration {
  using Handler = std::function<bool(const TovixSurfaceCommand&)>;

  TovixSurfaceDefinition definition;
  Handler handler;
};

// The command handlers of the host surfaces of the overlay (app menu,
// session switcher, request card, toast), by definition id, and which of
// them the keyboard commands go to. Registrations are never removed. Main
// thread only.
class TovixSurfaceCommandRegistry {
 public:
  // Throws std::invalid_argument, a programming error of the caller, for a
  // definition whose shortcut scope is none or whose id is already registered.
  void add(TovixSurfaceDefinition definition, TovixSurfaceCommandRegistration::Handler handler);
  // Adds each in order, with the same checks.
  void add(std::vector<TovixSurfaceCommandRegistration> registrations);

  // The visible registered host surface scoped visible or modal that ranks
  // first (modal before visible, then the arbiter's order); none without one.
  std::optional<TovixSurfaceCommandRoute> route(const std::vector<TovixSurfaceParticipantDecision>& decisions) const;
  // The answer of the handler registered under `surfaceID`; false without one.
  bool route(const TovixSurfaceCommand& command, const std::string& surfaceID) const;

 private:
  std::map<std::string, TovixSurfaceCommandRegistration, std::less<>> registrationsBySurfaceID_;
};

}  // namespace tovix::apps
