#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "agents/installers/hook_checks.h"

namespace tovix::store {

// The extra Claude Code accounts, readable from any thread: the doctor checks
// and repairs them off the main thread, where the account registry cannot be
// read. Its owner sets it on the main thread whenever the accounts change.
class ClaudeAccountsSnapshot {
 public:
  using Account = agents::HookChecks::ClaudeAccount;

  void set(std::vector<Account> accounts) {
    std::lock_guard lock(mutex_);
    accounts_ = std::move(accounts);
  }

  std::vector<Account> extraAccounts() const {
    std::lock_guard lock(mutex_);
    return accounts_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Account> accounts_;
};

}  // namespace tovix::store
