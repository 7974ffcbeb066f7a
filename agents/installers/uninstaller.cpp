#include "agents/installers/uninstaller.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace tovix::agents {

namespace fs = std::filesystem;

namespace {

std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

bool contains(const fs::path& folder, const fs::path& item) {
  auto [folderEnd, itemAt] = std::mismatch(folder.begin(), folder.end(), item.begin(), item.end());
  return folderEnd == folder.end() && itemAt != item.end();
}

void noteFailure(std::vector<std::string>& failures, const fs::path& path, const std::error_code& error) {
  failures.push_back(path.string() + ": " + error.message());
}

// Removes `path` with everything inside except `keep` and the folders leading to it.
void removeAllBut(const fs::path& path, const fs::path& keep, std::vector<std::string>& failures) {
  std::error_code error;
  if (path == keep) return;
  if (!keep.empty() && contains(path, keep) && fs::is_directory(fs::symlink_status(path, error))) {
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
      removeAllBut(it->path(), keep, failures);
    }
    if (error) noteFailure(failures, path, error);
    return;
  }
  fs::remove_all(path, error);
  if (error) noteFailure(failures, path, error);
}

}  // namespace

Uninstaller::Uninstaller(std::vector<UninstallStep> steps, LocalData localData, platform::SecretStore& secrets,
                         LogLine log)
    : steps_(std::move(steps)), localData_(std::move(localData)), secrets_(secrets), log_(std::move(log)) {}

std::vector<UninstallStep> Uninstaller::removeIntegrations() const {
  std::vector<UninstallStep> failed;
  for (const auto& step : steps_) {
    try {
      step.run();
    } catch (...) {
      log_("[tovix-desktop] uninstall step " + step.id + " failed: " + describe(std::current_exception()));
      failed.push_back(step);
    }
  }
  return failed;
}

UninstallReport Uninstaller::removeLocalData(std::vector<UninstallStep> failedSteps) const {
  UninstallReport report{.failedSteps = std::move(failedSteps), .failedRemovals = {}};
  auto& failures = report.failedRemovals;
  const bool keepHookProgram = std::ranges::any_of(report.failedSteps, &UninstallStep::runsHookProgram);
  const fs::path keep = keepHookProgram ? localData_.hookProgram : fs::path();
  for (const auto& path : localData_.paths) removeAllBut(path, keep, failures);
  for (const auto& item : localData_.secrets) {
    if (secrets_.remove(item.service, item.account) == platform::SecretStatus::error) {
      failures.push_back("secret " + item.service + " (" + item.account + "): could not be removed");
    }
  }
  for (const auto& failure : failures) log_("[tovix-desktop] uninstall could not remove " + failure);
  return report;
}

UninstallReport Uninstaller::run() const { return removeLocalData(removeIntegrations()); }

}  // namespace tovix::agents
