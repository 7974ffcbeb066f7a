#include "diagnostics/traffic_capture.h"

#include "diagnostics/diagnostic_files.h"

namespace tovix::diagnostics {

TrafficCapture::TrafficCapture(std::filesystem::path appDataFolder, const platform::Clock& clock,
                               platform::WorkQueue& pool)
    : folder_(std::move(appDataFolder)), clock_(clock), writeQueue_("com.tovix.desktop.traffic-capture", pool) {}

void TrafficCapture::prepareStorage() {
  writeQueue_.post([folder = folder_, clock = &clock_, didMaintain = didMaintain_] {
    const auto now = clock->now();
    if (*didMaintain) return;
    *didMaintain = true;
    maintainStorage(folder, now, kRetentionDays);
  });
}

void TrafficCapture::maintainStorage(const std::filesystem::path& folder, platform::Date now, int retentionDays) {
  diagnostic_files::pruneEntries(folder, "traffic-", now - retentionDays * 86'400.0);
}

}  // namespace tovix::diagnostics
