#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "mascot/media/mascot_delivery_source.h"
#include "mascot/media/tovix_animation_config.h"
#include "platform/clock.h"

namespace tovix::mascot {

// Delivery documents on disk, one file per animation configuration named by
// its fingerprint ("<fingerprint>.json"), each with the source it can be
// fetched from afresh. Keeps nothing in memory: every call works on the
// folder, blocking, from any thread; files are replaced atomically.
class MascotDeliveryLibrary {
 public:
  // The application's library is this folder in the application-support folder.
  static constexpr const char* kFolderName = "mascot-deliveries";
  static constexpr int kRecordVersion = 1;
  // Larger files are not read back.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

  struct Record {
    // The saved document as compact JSON text.
    std::string delivery;
    std::optional<MascotDeliverySource> source;
  };

  // The folder need not exist; the first save creates it. `clock` dates the
  // saves and the eviction cutoff.
  MascotDeliveryLibrary(std::filesystem::path folder, const platform::Clock& clock)
      : folder_(std::move(folder)), clock_(clock) {}

  const std::filesystem::path& folder() const { return folder_; }

  // Saves the document (JSON text whose top level is an object or an array)
  // for `config`, replacing any earlier one. A configuration without a
  // fingerprint or text that is not such JSON is silently not saved; a failed
  // write is reported on the console.
  void save(std::string_view delivery, const TovixAnimationConfig& config,
            const std::optional<MascotDeliverySource>& source) const;

  // The saved delivery of that fingerprint; none for anything missing,
  // unreadable or malformed, and for a name that is not a fingerprint.
  std::optional<Record> record(const std::string& fingerprint) const;

  // Removes every entry of the folder whose name without its extension is not
  // kept and that was last modified more than `olderThanSeconds` ago.
  // Symbolic links are removed as themselves, never followed.
  void evictStale(const std::set<std::string>& keeping, double olderThanSeconds) const;

 private:
  std::filesystem::path folder_;
  const platform::Clock& clock_;
};

}  // namespace tovix::mascot
