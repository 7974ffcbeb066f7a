#include "focus/extension_upgrader.h"

#include <exception>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/numeric_compare.h"

namespace tovix::focus {

ExtensionUpgrader::ExtensionUpgrader(ExtensionInstaller installer, platform::Defaults& appDefaults,
                                     platform::Executor& main, platform::WorkQueue& background)
    : installer_(std::move(installer)), appDefaults_(appDefaults), main_(main), background_(background) {}

void ExtensionUpgrader::upgradeIfNeeded() {
  sequence_.check();
  const std::string stored = appDefaults_.string(versionKey).value_or("0");
  if (platform::compareNumerically(kShippedVersion, stored) <= 0) return;

  background_.post([installer = installer_, &main = main_, entry = lifetime_.entry(), this] {
    std::optional<std::string> failure;
    try {
      installer.install();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    main.post([entry, this, failure = std::move(failure)] {
      if (!entry.enter()) return;
      if (failure) {
        platform::consoleLine("Extension upgrade failed: " + *failure);
      } else {
        appDefaults_.set(versionKey, std::string(kShippedVersion));
      }
    });
  });
}

}  // namespace tovix::focus
