#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/local_storage.h"
#include "mascot/store/saved_mascot.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/uuid.h"

namespace tovix::mascot {

class MascotDeliveryLibrary;

// The installed mascots of the signed-in user, in the order of their file
// "mascots.json", which is written whole after every change of the list to
// the folder of whoever is signed in at that moment. Loading upgrades records
// of earlier layouts and drops the mascots the library no longer admits.
// Main thread only.
class MascotStore {
 public:
  static constexpr const char* kFileName = "mascots.json";

  // Loads the library of whoever is signed in now.
  explicit MascotStore(account::LocalStorage& storage);
  MascotStore(const MascotStore&) = delete;
  MascotStore& operator=(const MascotStore&) = delete;

  const std::vector<SavedMascot>& mascots() const { return mascots_; }
  // The first installed mascot with that id.
  const SavedMascot* mascot(const platform::Uuid& id) const;
  // When each mascot was last checked for an update; kept in memory only.
  const std::map<platform::Uuid, platform::Date>& checkedAt() const { return checkedAt_; }
  // Fires after `mascots` or `checkedAt` changed.
  platform::Signal<>& changed() { return changed_; }

  // Replaces the library with that account's (absent: whoever is signed in;
  // empty: the signed-out library).
  void reloadFromStorage(const std::optional<std::string>& userId);
  // Forgets the library without touching any file, as after a sign-out.
  void clearInMemoryLibrary();

  // The video-cache keys of every clip, edge sound and node thumbnail that an
  // installed mascot of any account names, read from every "mascots.json" in
  // `appSupportDir` and its direct subfolders. The clips that play here are
  // the AV1 files of the saved deliveries, so the media of each installed
  // configuration's saved delivery in `deliveries` counts too. Nothing when a
  // library file exists but cannot be read: then nothing may be evicted.
  // Blocking, any thread.
  static std::optional<std::set<std::string>> installedVideoCacheKeys(const std::filesystem::path& appSupportDir,
                                                                      const MascotDeliveryLibrary& deliveries);
  // The delivery fingerprints of every installed configuration of any
  // account; nothing when a library file exists but cannot be read.
  static std::optional<std::set<std::string>> installedDeliveryFingerprints(
      const std::filesystem::path& appSupportDir);

 private:
  void load(const std::optional<std::string>& userId);
  void upgradeStoredMascotsIfNeeded();
  void pruneDisallowedMascotsIfNeeded();
  void save();

  account::LocalStorage& storage_;
  std::vector<SavedMascot> mascots_;
  std::map<platform::Uuid, platform::Date> checkedAt_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"MascotStore"};
};

}  // namespace tovix::mascot
