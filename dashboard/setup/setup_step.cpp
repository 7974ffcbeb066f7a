#include "dashboard/setup/setup_step.h"

#include "platform/enum_names.h"

namespace tovix::dashboard {

namespace {
constexpr auto kStepNames = platform::enumNames<SetupStep>({
    {SetupStep::signIn, "signIn"},
    {SetupStep::meetPim, "meetPim"},
    {SetupStep::agents, "agents"},
    {SetupStep::tryIt, "tryIt"},
    {SetupStep::reminders, "reminders"},
    {SetupStep::shortcuts, "shortcuts"},
});
}  // namespace

std::string_view rawValue(SetupStep step) { return kStepNames.name(step); }

std::optional<SetupStep> setupStepFromRawValue(std::string_view text) { return kStepNames.parse(text); }

std::string title(SetupStep step, std::string_view starterName) {
  switch (step) {
    case SetupStep::signIn: return "Sign in";
    case SetupStep::meetPim: return "Meet " + std::string(starterName);
    case SetupStep::agents: return "Agents";
    case SetupStep::tryIt: return "Try it";
    case SetupStep::reminders: return "Reminders";
    case SetupStep::shortcuts: return "Shortcuts";
  }
  return {};
}

}  // namespace tovix::dashboard
