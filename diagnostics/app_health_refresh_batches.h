#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "diagnostics/app_health_refresh_batch.h"
#include "diagnostics/app_health_snapshot.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

// The refresh batches still waiting for results. A batch leaves when it is
// complete, which hands it back for its summary, or when a newer probe run
// of an app it still waits for makes it stale.
class AppHealthRefreshBatches {
 public:
  // Keeps `batch`, or hands it back at once when it is complete already.
  std::optional<AppHealthRefreshBatch> open(AppHealthRefreshBatch batch);

  // A new probe run started for `appId`: removes the batches still waiting
  // for that app's older run and returns their ids. Batches that have the
  // app's result stay.
  std::vector<platform::Uuid> removeSuperseded(std::string_view appId);

  // Files the result of probe run `generation` with the batches that expect
  // it, and hands back the batches that completes.
  std::vector<AppHealthRefreshBatch> record(const AppHealthSnapshot& snapshot, std::uint64_t generation);

  std::size_t size() const { return batches_.size(); }

 private:
  std::map<platform::Uuid, AppHealthRefreshBatch> batches_;
};

}  // namespace tovix::diagnostics
