#include "apps/surface_layout/tovix_surface_participant.h"

#include <cmath>
#include <stdexcept>

#include "platform/text.h"

namespace tovix::apps {

TovixSurfaceParticipant::TovixSurfaceParticipant(Parameters parameters)
    : id(std::move(parameters.id)),
      frame(parameters.frame),
      priority(parameters.priority),
      archetype(parameters.archetype),
      mode(parameters.mode),
      multiplicityKey(parameters.multiplicityKey.value_or(id)),
      cardinality(parameters.cardinality.value_or(TovixSurfaceCardinality::one())),
      layoutEligibilityReason(std::move(parameters.layoutEligibilityReason)),
      lifecycleIdentity(std::move(parameters.lifecycleIdentity)),
      sequence(parameters.sequence),
      createdAt(parameters.createdAt),
      updatedAt(parameters.updatedAt) {
  if (platform::trimWhitespaceAndNewlines(id).empty()) {
    throw std::invalid_argument("TovixSurfaceParticipant: blank id");
  }
  if (!std::isfinite(priority) || priority < 0 || priority > 100) {
    throw std::invalid_argument("TovixSurfaceParticipant: " + id + " has a priority outside 0...100");
  }
}

TovixSurfaceParticipant TovixSurfaceParticipant::hosted(const TovixSurfaceParticipation& participation,
                                                        const TovixAppSurfaceRect& frame) {
  return TovixSurfaceParticipant({.id = participation.id,
                                  .frame = frame,
                                  .priority = participation.attention.priority,
                                  .archetype = participation.archetype,
                                  .mode = participation.attention.mode,
                                  .multiplicityKey = participation.id,
                                  .cardinality = participation.cardinality,
                                  .lifecycleIdentity = participation.lifecycleIdentity});
}

TovixSurfaceParticipant TovixSurfaceParticipant::ordered(std::int64_t newSequence, platform::Date firstSeenAt) const {
  auto copy = *this;
  copy.sequence = newSequence;
  copy.createdAt = firstSeenAt;
  return copy;
}

}  // namespace tovix::apps
