#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/secret_store.h"

namespace tovix::agents {

// One part of Tovix to take out of an agent or of the system.
struct UninstallStep {
  std::string id;
  // Reads well inside "Tovix could not remove its part from …".
  std::string title;
  // Throws when the part could not be removed.
  std::function<void()> run;
  // The part's entries run the hook program: while it stays, so does the program.
  bool runsHookProgram = false;
};

struct SecretItem {
  std::string service;
  std::string account;
};

// What Tovix keeps on this machine besides the agents' configurations.
struct LocalData {
  // Removed with everything inside; a missing one is already gone.
  std::vector<std::filesystem::path> paths;
  // Inside one of `paths`; left in place while entries that run it remain.
  std::filesystem::path hookProgram;
  std::vector<SecretItem> secrets;
};

struct UninstallReport {
  std::vector<UninstallStep> failedSteps;
  // "<path or secret>: <reason>" for every local item that could not be removed.
  std::vector<std::string> failedRemovals;

  bool succeeded() const { return failedSteps.empty() && failedRemovals.empty(); }
};

// Takes Tovix out: runs every step in order (a failure is logged and the next
// step still runs), then removes the local data. Blocking: run it off the main
// thread, one run at a time.
class Uninstaller {
 public:
  using LogLine = std::function<void(const std::string&)>;

  Uninstaller(std::vector<UninstallStep> steps, LocalData localData, platform::SecretStore& secrets, LogLine log);

  const std::vector<UninstallStep>& steps() const { return steps_; }

  // The steps that failed, in step order; never throws.
  std::vector<UninstallStep> removeIntegrations() const;
  // Removes the local data, keeping the hook program while one of
  // `failedSteps` runs it, and reports those steps with what could not be
  // removed.
  UninstallReport removeLocalData(std::vector<UninstallStep> failedSteps) const;
  // removeIntegrations, then removeLocalData.
  UninstallReport run() const;

 private:
  std::vector<UninstallStep> steps_;
  LocalData localData_;
  platform::SecretStore& secrets_;
  LogLine log_;
};

}  // namespace tovix::agents
