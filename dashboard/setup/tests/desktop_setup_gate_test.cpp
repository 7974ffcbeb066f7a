#include "dashboard/setup/desktop_setup_gate.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tovix::dashboard {
namespace {

DesktopSetupGate signedInGate(std::int64_t completedVersion) {
  return {.completedVersion = completedVersion, .isSignedIn = true, .userId = "user-1"};
}

TEST(DesktopSetupGateTest, SetupIsRequiredUntilASignedInUserCompletedTheCurrentVersion) {
  struct Case {
    const char* name;
    bool isSignedIn;
    std::optional<std::string> userId;
    std::int64_t completedVersion;
    bool requiresSetup;
  };
  const std::vector<Case> cases{
      {"current version", true, "user-1", 4, false},
      {"later version", true, "user-1", 5, false},
      {"earlier setup", true, "user-1", 3, true},
      {"legacy onboarding", true, "user-1", 1, true},
      {"never completed", true, "user-1", 0, true},
      {"signed out", false, "user-1", 4, true},
      {"signed out with a later version", false, "user-1", 9, true},
      {"empty user id", true, "", 4, true},
      {"no user id", true, std::nullopt, 4, true},
  };
  for (const Case& c : cases) {
    for (const bool hasCompletedOnboarding : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (hasCompletedOnboarding ? ", earlier onboarding" : ""));
      const DesktopSetupGate gate{.completedVersion = c.completedVersion,
                                  .hasCompletedOnboarding = hasCompletedOnboarding,
                                  .isSignedIn = c.isSignedIn,
                                  .userId = c.userId};
      EXPECT_EQ(gate.requiresSetup(), c.requiresSetup);
    }
  }
}

TEST(DesktopSetupGateTest, HoldsBackTheSetupAgentsAppsWhileSetupIsRequired) {
  EXPECT_EQ(DesktopSetupGate::onboardingDeveloperAppIds(),
            (std::set<std::string>{"claude-code", "codex", "cursor", "hermes"}));

  struct Case {
    std::string appId;
    std::int64_t completedVersion;
    std::set<std::string> allowed;
    bool heldBack;
  };
  const std::vector<Case> cases{
      {"claude-code", 0, {}, true},
      {"codex", 3, {}, true},
      {"cursor", 0, {"claude-code"}, true},
      {"hermes", 0, {}, true},
      {"claude-code", 0, {"claude-code"}, false},
      {"claude-code", 4, {}, false},
      {"kimi-code", 0, {}, false},
      {"grok-build", 0, {}, false},
      {"opencode", 0, {}, false},
      {"water", 0, {}, false},
      {"water", 0, {"water"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appId + " at version " + std::to_string(c.completedVersion));
    EXPECT_EQ(signedInGate(c.completedVersion).holdsBack(c.appId, c.allowed), c.heldBack);
  }

  const DesktopSetupGate signedOut{.completedVersion = 4};
  EXPECT_TRUE(signedOut.holdsBack("codex", {}));
}

TEST(DesktopSetupGateTest, TheCompletedVersionKeyAppendsTheUserIdUnchanged) {
  EXPECT_EQ(DesktopSetupGate::completedVersionKey("user-1"), "desktopSetupCompletedVersion.user-1");
  EXPECT_EQ(DesktopSetupGate::completedVersionKey("a.b c"), "desktopSetupCompletedVersion.a.b c");
}

}  // namespace
}  // namespace tovix::dashboard
