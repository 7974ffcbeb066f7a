#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::dashboard {

// The steps of first-run setup, in the order the user goes through them.
// The raw value (rawValue) is the step's identity, its stored form in the
// journey and its name in analytics.
enum class SetupStep : std::uint8_t { signIn, meetPim, agents, tryIt, reminders, shortcuts };

// Every step in setup order: the order of the progress marks and the step count.
inline constexpr std::array<SetupStep, 6> kAllSetupSteps{SetupStep::signIn, SetupStep::meetPim,   SetupStep::agents,
                                                         SetupStep::tryIt,  SetupStep::reminders, SetupStep::shortcuts};

// "signIn", "meetPim", "agents", "tryIt", "reminders", "shortcuts".
std::string_view rawValue(SetupStep step);

// Exactly one of the six raw values; names of earlier versions give nothing.
std::optional<SetupStep> setupStepFromRawValue(std::string_view text);

// The title shown for the step; only meetPim names the starter mascot.
std::string title(SetupStep step, std::string_view starterName);

}  // namespace tovix::dashboard
