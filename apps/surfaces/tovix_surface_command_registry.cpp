#include "apps/surfaces/tovix_surface_command_registry.h"

#include <stdexcept>

#include "apps/surface_layout/tovix_surface_arbiter.h"

namespace tovix::apps {

void TovixSurfaceCommandRegistry::add(TovixSurfaceDefinition definition,
                                      TovixSurfaceCommandRegistration::Handler handler) {
  if (definition.shortcutScope() == TovixSurfaceShortcutScope::none) {
    throw std::invalid_argument("surface command registration without a shortcut scope: " + definition.id());
  }
  if (registrationsBySurfaceID_.contains(definition.id())) {
    throw std::invalid_argument("surface commands registered twice: " + definition.id());
  }
  auto id = definition.id();
  registrationsBySurfaceID_.emplace(std::move(id),
                                    TovixSurfaceCommandRegistration{std::move(definition), std::move(handler)});
}

void TovixSurfaceCommandRegistry::add(std::vector<TovixSurfaceCommandRegistration> registrations) {
  for (auto& registration : registrations) add(std::move(registration.definition), std::move(registration.handler));
}

std::optional<TovixSurfaceCommandRoute> TovixSurfaceCommandRegistry::route(
    const std::vector<TovixSurfaceParticipantDecision>& decisions) const {
  const TovixSurfaceParticipant* best = nullptr;
  const TovixSurfaceDefinition* bestDefinition = nullptr;
  for (const auto& decision : decisions) {
    if (!decision.isVisible) continue;
    const auto found = registrationsBySurfaceID_.find(decision.participant.id);
    if (found == registrationsBySurfaceID_.end()) continue;
    const auto& definition = found->second.definition;
    const auto scope = definition.shortcutScope();
    if (scope != TovixSurfaceShortcutScope::visible && scope != TovixSurfaceShortcutScope::modal) continue;
    const bool ahead = !best || (scope != bestDefinition->shortcutScope()
                                     ? scope > bestDefinition->shortcutScope()
                                     : TovixSurfaceArbiter::ranksAhead(decision.participant, *best));
    if (ahead) {
      best = &decision.participant;
      bestDefinition = &definition;
    }
  }
  if (!best) return std::nullopt;
  return TovixSurfaceCommandRoute{
      .surfaceID = best->id,
      .keyboardPolicy = bestDefinition->keyboardPolicy(),
      .shortcutScope = bestDefinition->shortcutScope(),
      .shortcutPolicy = bestDefinition->shortcuts(),
      .attentionMode = best->mode,
      .priority = best->priority,
      .updatedAt = best->updatedAt,
      .sequence = best->sequence,
  };
}

bool TovixSurfaceCommandRegistry::route(const TovixSurfaceCommand& command, const std::string& surfaceID) const {
  const auto found = registrationsBySurfaceID_.find(surfaceID);
  return found != registrationsBySurfaceID_.end() && found->second.handler(command);
}

}  // namespace tovix::apps
