#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"
#include "store/account_storage_transition.h"
#include "store/desktop_setup_record.h"

namespace tovix::store {

// Completes the first-run setup of the signed-in user once the account's
// storage is ready, and counts the completions so that observers evaluate the
// setup gate again (the per-user record itself is not observable).
//
// Main thread only.
class DesktopSetupCompletion {
 public:
  struct Dependencies {
    AccountStorageTransition& storage;
    DesktopSetupRecord& setupRecord;
    std::function<void()> clearSetupAllowance;
    std::function<void()> startRuntimeForCurrentSetupGate;
  };

  explicit DesktopSetupCompletion(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  // Whether setup is now complete for `userId`. Prepares the account's storage
  // first when it is not ready; false, changing nothing, while signed out or
  // when the storage cannot be prepared.
  platform::Task<bool> completeDesktopSetupIfAllowed(bool isSignedIn, std::optional<std::string> userId);

  std::int64_t desktopSetupGateRevision() const { return revision_; }
  platform::Signal<>& desktopSetupGateRevisionChanged() { return revisionChanged_; }

 private:
  Dependencies deps_;
  std::int64_t revision_ = 0;
  platform::Signal<> revisionChanged_;
  platform::SequenceChecker sequence_{"DesktopSetupCompletion"};
  // Completions that resume after this object is gone find this closed.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
