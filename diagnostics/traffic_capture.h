#pragma once

#include <filesystem>
#include <memory>

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/serial_queue.h"

namespace tovix::diagnostics {

// The storage rules of traffic-capture files, "traffic-*" directly in the
// application's data folder: a launch-time cleanup deletes those older than
// two days and restricts the rest to their owner. The program writes no such
// files itself.
class TrafficCapture {
 public:
  static constexpr int kRetentionDays = 2;

  // Traffic-file work runs on a serial queue over `pool`; `clock` is read there.
  TrafficCapture(std::filesystem::path appDataFolder, const platform::Clock& clock, platform::WorkQueue& pool);
  TrafficCapture(const TrafficCapture&) = delete;
  TrafficCapture& operator=(const TrafficCapture&) = delete;

  // Returns at once. The first call queues the cleanup of the data folder;
  // later calls do nothing, even when files have aged since.
  void prepareStorage();

  // The cleanup of one folder: every "traffic-" entry (files and folders, the
  // name compared case-sensitively) is restricted to its owner and deleted
  // when last modified before now minus `retentionDays` days. A folder that
  // cannot be listed is left alone; nothing is reported.
  static void maintainStorage(const std::filesystem::path& folder, platform::Date now, int retentionDays);

 private:
  std::filesystem::path folder_;
  const platform::Clock& clock_;
  // Read and set on writeQueue_ only.
  std::shared_ptr<bool> didMaintain_ = std::make_shared<bool>(false);
  platform::SerialQueue writeQueue_;
};

}  // namespace tovix::diagnostics
