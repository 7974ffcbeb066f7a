#include "dashboard/setup/setup_journey_persistence.h"

#include <map>
#include <string>

namespace tovix::dashboard {

namespace {

std::optional<SetupStep> replacement(std::string_view stored) {
  static const std::map<std::string, SetupStep, std::less<>> kReplacements{
      {"mascot", SetupStep::meetPim},
      {"mascotChoice", SetupStep::meetPim},
      {"mascotCreation", SetupStep::meetPim},
      {"reactionIntro", SetupStep::agents},
      {"apps", SetupStep::agents},
      {"mascotCreationComplete", SetupStep::agents},
      {"firstReaction", SetupStep::tryIt},
      {"controls", SetupStep::shortcuts},
      {"menuPractice", SetupStep::shortcuts},
  };
  const auto found = kReplacements.find(stored);
  if (found == kReplacements.end()) return std::nullopt;
  return found->second;
}

std::string stepKey(std::string_view userId) { return "tovix.onboarding.journey.step." + std::string(userId); }

// Earlier versions wrote this key; it is only ever removed.
std::string legacyMascotKey(std::string_view userId) {
  return "tovix.onboarding.journey.mascot." + std::string(userId);
}

}  // namespace

void SetupJourneyPersistence::save(SetupStep step, std::string_view userId, platform::Defaults& defaults) {
  if (step == SetupStep::signIn) return;
  defaults.set(stepKey(userId), std::string(rawValue(step)));
  defaults.remove(legacyMascotKey(userId));
}

std::optional<SetupStep> SetupJourneyPersistence::load(std::string_view userId, const platform::Defaults& defaults) {
  const auto stored = defaults.string(stepKey(userId));
  if (!stored) return std::nullopt;
  if (const auto step = setupStepFromRawValue(*stored)) return step;
  return replacement(*stored);
}

void SetupJourneyPersistence::clear(std::string_view userId, platform::Defaults& defaults) {
  defaults.remove(stepKey(userId));
  defaults.remove(legacyMascotKey(userId));
}

}  // namespace tovix::dashboard
