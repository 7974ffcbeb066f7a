#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "store/app_catalog.h"

namespace tovix::store {

// The apps the first-run setup offers as starters, and which of the setup
// agents' apps may run before setup completes so that their connection can be
// tested. The allowance lives in memory only. Main thread only.
class OnboardingStarterSelection {
 public:
  struct Dependencies {
    AppCatalog& catalog;
    // Starts the registered apps the current setup decision lets run.
    std::function<void()> startRuntimeForCurrentSetupGate;
  };

  static const std::set<std::string>& onboardingCatalogCodingAppIds();
  static const std::set<std::string>& onboardingReminderAppIds();
  static const std::set<std::string>& onboardingOptionalAppIds();

  explicit OnboardingStarterSelection(Dependencies dependencies);
  OnboardingStarterSelection(const OnboardingStarterSelection&) = delete;
  OnboardingStarterSelection& operator=(const OnboardingStarterSelection&) = delete;

  // Every candidate off and nothing allowed: the state setup starts from.
  void prepareOnboardingStarterSelection();
  // Keeps the chosen reminders and setup agents' apps, takes out the optional
  // apps and every other coding app. The allowance is left as it is.
  void applyOnboardingStarterSelection(const std::set<std::string>& developerAppIds,
                                       const std::set<std::string>& reminderAppIds);
  // Lets the chosen setup agents' apps run before setup completes; ids of
  // other apps are ignored.
  void activateOnboardingDeveloperAppsForTesting(const std::set<std::string>& appIds, const std::string& source);

  const std::set<std::string>& setupAllowedDeveloperAppIds() const { return setupAllowedDeveloperAppIds_; }
  // For completion, account changes and connecting agents later.
  void clearSetupAllowedDeveloperAppIds() { setAllowed({}); }
  // Fires after the allowance changed.
  platform::Signal<>& changed() { return changed_; }

 private:
  void setAllowed(std::set<std::string> allowed);
  // Removable apps leave the catalog; any other id is paused only.
  void takeOut(const std::string& appId, const std::string& source);

  Dependencies dependencies_;
  std::set<std::string> setupAllowedDeveloperAppIds_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"OnboardingStarterSelection"};
};

}  // namespace tovix::store
