#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tovix::dashboard {

// The one decision whether the signed-in user still has to go through setup,
// built fresh by each caller that needs it so that completion means the same
// thing everywhere.
struct DesktopSetupGate {
  // Completing setup stores this version for the user; the gate accepts it or more.
  static constexpr std::int64_t kCurrentSetupVersion = 4;

  // The user-defaults key of the setup version a user completed: the prefix
  // followed by the user id unchanged.
  static std::string completedVersionKey(std::string_view userId);

  // The apps of the four agents connected during setup: "claude-code",
  // "codex", "cursor", "hermes". Setup holds them back while it is required.
  static const std::set<std::string>& onboardingDeveloperAppIds();

  std::int64_t completedVersion = 0;
  // An earlier onboarding; carried for callers, never part of the decision.
  bool hasCompletedOnboarding = false;
  bool isSignedIn = false;
  std::optional<std::string> userId;

  // Required unless signed in with a non-empty user id that completed the
  // current setup version or a later one.
  bool requiresSetup() const;

  // Whether the app counts as paused because of setup: an onboarding
  // developer app while setup is required, unless setup let it run early.
  bool holdsBack(const std::string& appId, const std::set<std::string>& setupAllowedDeveloperAppIds) const;
};

}  // namespace tovix::dashboard
