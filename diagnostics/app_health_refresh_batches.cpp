#include "diagnostics/app_health_refresh_batches.h"

namespace tovix::diagnostics {

std::optional<AppHealthRefreshBatch> AppHealthRefreshBatches::open(AppHealthRefreshBatch batch) {
  if (batch.isComplete()) return batch;
  const auto id = batch.id;
  batches_.emplace(id, std::move(batch));
  return std::nullopt;
}

std::vector<platform::Uuid> AppHealthRefreshBatches::removeSuperseded(std::string_view appId) {
  std::vector<platform::Uuid> removed;
  std::erase_if(batches_, [&](const auto& entry) {
    const auto& batch = entry.second;
    const bool waiting = batch.expectedGenerationsById.contains(appId) && !batch.snapshotsById.contains(appId);
    if (waiting) removed.push_back(entry.first);
    return waiting;
  });
  return removed;
}

std::vector<AppHealthRefreshBatch> AppHealthRefreshBatches::record(const AppHealthSnapshot& snapshot,
                                                                   std::uint64_t generation) {
  std::vector<AppHealthRefreshBatch> completed;
  for (auto it = batches_.begin(); it != batches_.end();) {
    auto& batch = it->second;
    const auto expected = batch.expectedGenerationsById.find(snapshot.appId);
    if (expected != batch.expectedGenerationsById.end() && expected->second == generation) {
      batch.snapshotsById.insert_or_assign(snapshot.appId, snapshot);
      if (batch.isComplete()) {
        completed.push_back(std::move(batch));
        it = batches_.erase(it);
        continue;
      }
    }
    ++it;
  }
  return completed;
}

}  // namespace tovix::diagnostics
