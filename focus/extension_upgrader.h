#pragma once

#include <memory>
#include <string_view>

#include "focus/extension_installer.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::focus {

// Reinstalls the terminal-focus extension everywhere once when this build
// ships a newer extension than the one the last upgrade installed, which
// "ideExtensionVersion" in the application's defaults remembers.
//
// Main thread only; the reinstall runs on the background queue.
class ExtensionUpgrader {
 public:
  static constexpr const char* versionKey = "ideExtensionVersion";
  // The version of the extension files this build ships.
  static constexpr std::string_view kShippedVersion = "1.0.0";

  ExtensionUpgrader(ExtensionInstaller installer, platform::Defaults& appDefaults, platform::Executor& main,
                    platform::WorkQueue& background);
  ExtensionUpgrader(const ExtensionUpgrader&) = delete;
  ExtensionUpgrader& operator=(const ExtensionUpgrader&) = delete;

  // When the shipped version is above the stored one (a missing one reads as
  // "0"; numbers compare by value), queues install() everywhere and returns.
  // Success stores the shipped version; failure writes a console line and
  // leaves the stored version, so the next check tries again.
  void upgradeIfNeeded();

 private:
  ExtensionInstaller installer_;
  platform::Defaults& appDefaults_;
  platform::Executor& main_;
  platform::WorkQueue& background_;
  // Outcomes that arrive after the upgrader is gone are dropped.
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"ExtensionUpgrader"};
};

}  // namespace tovix::focus
