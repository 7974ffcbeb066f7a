#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "account/local_storage.h"
#include "apps/workwithme/saved_work_flows_store.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The saved-flows store of each account asked for, made on first request and
// kept for the run; the file lies in the account's folder (the root of the
// application-support folder without a user id). Main thread only.
class SavedWorkFlowsStores {
 public:
  SavedWorkFlowsStores(account::LocalStorage& storage, platform::WorkQueue& pool, const platform::Clock& clock)
      : storage_(storage), pool_(pool), clock_(clock) {}

  // No user id and the empty one share a store. An id the storage refuses
  // as a folder name gets a store that is never written.
  SavedWorkFlowsStore& account(const std::optional<std::string>& userId);

 private:
  account::LocalStorage& storage_;
  platform::WorkQueue& pool_;
  const platform::Clock& clock_;
  std::map<std::string, std::unique_ptr<SavedWorkFlowsStore>> stores_;
  platform::SequenceChecker sequence_{"SavedWorkFlowsStores"};
};

}  // namespace tovix::apps
