#include "apps/workwithme/saved_work_flows_stores.h"

namespace tovix::apps {

SavedWorkFlowsStore& SavedWorkFlowsStores::account(const std::optional<std::string>& userId) {
  sequence_.check();
  const std::string key = userId.value_or("");
  auto& store = stores_[key];
  if (!store) {
    const auto folder = storage_.userScopedDir(key.empty() ? std::nullopt : std::optional(key));
    std::optional<std::filesystem::path> file;
    if (folder) file = *folder / SavedWorkFlowsStore::kFileName;
    store = std::make_unique<SavedWorkFlowsStore>(std::move(file), pool_, clock_);
  }
  return *store;
}

}  // namespace tovix::apps
