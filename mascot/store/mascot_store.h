#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/local_storage.h"
#include "mascot/store/saved_mascot.h"
#include "platform/signal.h"
#include "platform/uuid.h"

namespace tovix::mascot {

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

 private:
  void load(const std::optional<std::string>& userId);
  void upgradeStoredMascotsIfNeeded();
  void pruneDisallowedMascotsIfNeeded();
  void save();

  account::LocalStorage& storage_;
  std::vector<SavedMascot> mascots_;
  std::map<platform::Uuid, platform::Date> checkedAt_;
  platform::Signal<> changed_;
};

}  // namespace tovix::mascot
