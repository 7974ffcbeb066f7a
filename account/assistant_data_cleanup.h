#pragma once

#include <filesystem>

#include "platform/defaults.h"
#include "platform/executor.h"

namespace tovix::account {

// Removes, once per installation, the files and settings of an assistant
// feature that nothing reads any more.
class AssistantDataCleanup {
 public:
  static constexpr const char* kFlagKey = "tovix.assistant-data-cleanup.v1";

  // Sets the flag in `flags` first, so the cleanup never runs twice, removes
  // the keys from `assistantDefaults` on the caller's thread and the files
  // under `root` on `background`, without waiting for them.
  static void runOnce(platform::Defaults& flags, platform::Defaults& assistantDefaults,
                      const std::filesystem::path& root, platform::WorkQueue& background);
  static void removeDefaults(platform::Defaults& defaults);
  // The items in `root` and in each user folder (a sub-folder named by a
  // UUID), and two folders under "Assistant"; logs how many went.
  static void removeFiles(const std::filesystem::path& root);
};

}  // namespace tovix::account
