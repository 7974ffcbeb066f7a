#pragma once

#include "app/desktop_account_context.h"
#include "platform/task.h"

namespace tovix::app {

// The local clean-up of a sign-out from the settings: the mascot leaves the
// desk, the account signs out and, once it has, the onboarding starts over.
struct DesktopSignOutReset {
  // With `clearSetupCompletion` the signed-out user's setup is forgotten too.
  // The context must outlive the task.
  static platform::Task<void> run(DesktopAccountContext& account, bool clearSetupCompletion);
};

}  // namespace tovix::app
