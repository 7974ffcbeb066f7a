#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mascot/store/canvas_update_completion_coordinator.h"
#include "mascot/store/marketplace_mascot_update.h"
#include "mascot/store/owner_mascot_update.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "store/canvas_completion_announcements.h"

namespace tovix::store {

// Puts updated mascots on screen and announces owner-mascot runtimes once
// they are really live: at once for a mascot that is not on screen, after the
// overlay commits the new runtime for the one that is. Main thread only.
class MascotUpdates {
 public:
  // The overlay's persistent mascot.
  struct Overlay {
    std::function<bool()> isEnabled;
    std::function<bool()> isActive;
    // The configuration the overlay shows now, if any.
    std::function<std::optional<nlohmann::json>()> currentConfig;
    // Relaunches the mascot; `runtimeIdentity` is the runtime expected to commit.
    std::function<void(const nlohmann::json& config, const std::string& reason,
                       const std::optional<mascot::MascotRuntimeVersionIdentity>& runtimeIdentity)>
        showWithConfig;
    // The configuration the mascot takes the next time the overlay shows.
    std::function<void(const nlohmann::json& config)> updatePersistentConfig;
  };

  struct Dependencies {
    platform::Defaults& standardDefaults;
    std::function<std::optional<platform::Uuid>()> activeMascotId;
    std::function<void(const platform::Uuid&)> setActiveMascotId;
    Overlay overlay;
    // Shows, or queues behind the one on screen, the ready ticket with the
    // completion's presentation id, name, detail and performance input.
    std::function<void(const mascot::MascotActivationCompletion&)> presentReadyTicket;
    // Asks the core app to play the input; true when a performance was requested.
    std::function<bool(const std::string& input)> requestShowcasePerformance;
  };

  static constexpr const char* kOwnerUpdateReason = "owner_mascot_update";
  static constexpr const char* kMarketplaceUpdateReason = "marketplace_update";

  // Reads back the completions that were waiting when the program last ran.
  explicit MascotUpdates(Dependencies dependencies);
  MascotUpdates(const MascotUpdates&) = delete;
  MascotUpdates& operator=(const MascotUpdates&) = delete;

  const mascot::CanvasUpdateCompletionCoordinator& canvasUpdateCompletionCoordinator() const { return coordinator_; }
  // Fires after the pending completions changed.
  platform::Signal<>& changed() { return changed_; }

  void applyOwnerMascotUpdates(const std::vector<mascot::OwnerMascotUpdate>& updates);
  void applyMarketplaceMascotUpdates(const std::vector<mascot::MarketplaceMascotUpdate>& updates);
  mascot::MascotActivationCompletion registerCanvasCompletion(const mascot::OwnerMascotUpdate& update,
                                                              bool isActiveOnScreen, bool awaitingRuntimeCommit);
  // The overlay committed this runtime: announces what waited for it.
  void persistentMascotRuntimeDidCommit(const mascot::MascotRuntimeVersionIdentity& runtimeIdentity);

  bool hasAnnouncedCanvasCompletion(const mascot::MascotActivationCompletion& completion) const {
    return announcements_.hasAnnounced(completion);
  }

 private:
  void presentCanvasCompletion(const mascot::MascotActivationCompletion& completion);
  void show(const nlohmann::json& config, const std::string& reason,
            const std::optional<mascot::MascotRuntimeVersionIdentity>& runtimeIdentity);

  Dependencies deps_;
  CanvasCompletionAnnouncements announcements_;
  mascot::CanvasUpdateCompletionCoordinator coordinator_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"MascotUpdates"};
};

}  // namespace tovix::store
