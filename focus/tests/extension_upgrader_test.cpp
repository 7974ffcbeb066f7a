#include "focus/extension_upgrader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "focus/testing/fake_editors.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"

namespace tovix::focus {
namespace {

class ExtensionUpgraderTest : public ::testing::Test {
 protected:
  void settle() {
    while (background.runPending() + main.runPending() > 0) {
    }
  }

  testing::FakeEditors editors;
  platform::ManualLoop main;
  platform::ManualLoop background;
  platform::Defaults defaults{editors.root() / "app.json", main.clock()};
  ExtensionUpgrader upgrader{editors.installer(), defaults, main, background};
};

TEST_F(ExtensionUpgraderTest, ReinstallsEverywhereOnlyWhenTheShippedVersionIsNewer) {
  editors.ship(ExtensionInstaller::kVSIXFileName);
  editors.program("code");
  struct Case {
    std::optional<std::string> stored;
    bool reinstalls;
  };
  const Case cases[] = {
      {std::nullopt, true}, {"0", true}, {"0.9", true}, {"0.9.10", true}, {"1.0.0", false}, {"1.0.1", false},
  };
  for (const auto& c : cases) {
    editors.clearCalls();
    if (c.stored) {
      defaults.set(ExtensionUpgrader::versionKey, *c.stored);
    } else {
      defaults.remove(ExtensionUpgrader::versionKey);
    }
    upgrader.upgradeIfNeeded();
    EXPECT_EQ(defaults.string(ExtensionUpgrader::versionKey), c.stored) << "nothing is stored before the reinstall";
    settle();
    EXPECT_EQ(editors.calls().empty(), !c.reinstalls) << c.stored.value_or("(none)");
    EXPECT_EQ(defaults.string(ExtensionUpgrader::versionKey), c.reinstalls ? "1.0.0" : c.stored);
  }
}

TEST_F(ExtensionUpgraderTest, AFailedReinstallKeepsTheStoredVersionSoTheNextCheckTriesAgain) {
  platform::testing::CapturedLog log;
  defaults.set(ExtensionUpgrader::versionKey, "0.9");
  upgrader.upgradeIfNeeded();
  settle();
  EXPECT_TRUE(log.contains("[tovix-desktop] Extension upgrade failed: No supported IDE found (Cursor, VS Code, "
                           "Windsurf, JetBrains)"));
  EXPECT_EQ(defaults.string(ExtensionUpgrader::versionKey), "0.9");
}

TEST_F(ExtensionUpgraderTest, AnOutcomeArrivingAfterTheUpgraderIsGoneIsDropped) {
  editors.ship(ExtensionInstaller::kVSIXFileName);
  editors.program("code");
  {
    ExtensionUpgrader shortLived{editors.installer(), defaults, main, background};
    shortLived.upgradeIfNeeded();
    background.runPending();
  }
  settle();
  EXPECT_FALSE(editors.calls().empty());
  EXPECT_EQ(defaults.string(ExtensionUpgrader::versionKey), std::nullopt);
}

}  // namespace
}  // namespace tovix::focus
