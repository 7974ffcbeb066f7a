#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dashboard/setup/setup_step.h"
#include "platform/defaults.h"

namespace tovix::dashboard {

// The setup step each user had reached, kept in the user defaults handed in
// (the application's suite) so that setup resumes there after a restart.
// Each user id has its own key: the prefix followed by the id unchanged.
class SetupJourneyPersistence {
 public:
  SetupJourneyPersistence() = delete;

  // Writes the step and removes the legacy key; signIn writes and removes
  // nothing, so a saved journey never sends a user back to sign-in.
  static void save(SetupStep step, std::string_view userId, platform::Defaults& defaults);
  // The stored step; a step name of an earlier version loads as the step that
  // replaced it, and the stored text is left as it is.
  static std::optional<SetupStep> load(std::string_view userId, const platform::Defaults& defaults);
  static void clear(std::string_view userId, platform::Defaults& defaults);
};

}  // namespace tovix::dashboard
