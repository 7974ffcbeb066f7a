#include "control/interactions/interaction_ending.h"

#include <utility>

#include "platform/sequence_checker.h"

namespace tovix::control {
namespace {

std::optional<std::pair<platform::Uuid, InteractionEnding>>& reported() {
  static const platform::SequenceChecker sequence{"ReportedInteractionEnding"};
  sequence.check();
  static std::optional<std::pair<platform::Uuid, InteractionEnding>> slot;
  return slot;
}

}  // namespace

std::optional<InteractionEnding> InteractionEnding::reportedEnding(const platform::Uuid& requestId) {
  const auto& slot = reported();
  if (!slot || slot->first != requestId) return std::nullopt;
  return slot->second;
}

ReportedInteractionEnding::ReportedInteractionEnding(const platform::Uuid& requestId, InteractionEnding ending)
    : previous_(std::exchange(reported(), std::pair{requestId, std::move(ending)})) {}

ReportedInteractionEnding::~ReportedInteractionEnding() { reported() = std::move(previous_); }

}  // namespace tovix::control
