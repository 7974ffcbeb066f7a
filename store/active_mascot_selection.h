#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "diagnostics/mascot_analytics_identity.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "mascot/store/mascot_store.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/uuid.h"
#include "store/active_mascot_input_identity.h"

namespace tovix::store {

// Which installed mascot is the active one for the current account. The
// choice is kept per account in the application's defaults, told to analytics
// as the selected mascot and published on the mascot's bus as raw inputs
// naming its listing and slug. Main thread only.
class ActiveMascotSelection {
 public:
  // Without an account the choice is kept here; earlier versions kept every
  // account's choice here too.
  static constexpr const char* kUnscopedKey = "activeMascotId";

  struct Dependencies {
    // The application's suite.
    platform::Defaults& defaults;
    const mascot::MascotStore& library;
    const platform::Clock& clock;
    // The account the choice belongs to: the account database's user, else
    // whoever is signed in; none when signed out.
    std::function<std::optional<std::string>()> accountUserId;
    // Records the analytics' selected mascot, which normalizes it
    // (AnalyticsService::setSelectedMascot).
    std::function<void(const std::optional<diagnostics::MascotAnalyticsIdentity>&)> setSelectedMascot;
    // Records the mascot analytics sees on screen (AnalyticsService::setVisibleMascot).
    std::function<void(const std::optional<diagnostics::MascotAnalyticsIdentity>&)> setVisibleMascot =
        [](const std::optional<diagnostics::MascotAnalyticsIdentity>&) {};
    // Null without the apps runtime; nothing is published then.
    mascot::MascotInputBus* bus = nullptr;
  };

  explicit ActiveMascotSelection(Dependencies dependencies);
  ActiveMascotSelection(const ActiveMascotSelection&) = delete;
  ActiveMascotSelection& operator=(const ActiveMascotSelection&) = delete;

  // "activeMascotId.<user id>".
  static std::string storageKey(const std::string& userId);
  // The account's stored choice. A valid choice left under the unscoped key
  // moves to the account's key; an unreadable one stays where it is.
  static std::optional<platform::Uuid> loadStoredActiveMascotId(platform::Defaults& defaults,
                                                                 const std::string& userId);
  // "nil" without either; otherwise one line in braces naming the mascot, or
  // the id and that it is missing.
  static std::string activeMascotLogSummary(const mascot::SavedMascot* mascot,
                                            const std::optional<platform::Uuid>& fallbackId);

  const std::optional<platform::Uuid>& activeMascotId() const { return activeMascotId_; }
  // Fires after activeMascotId was assigned.
  platform::Signal<>& changed() { return changed_; }

  // Stores the choice, logs a change, refreshes analytics and republishes.
  void setActiveMascotId(const std::optional<platform::Uuid>& id);
  // Sets the inputs of the mascot `previous` (or, when it is gone, of the last
  // published one) back and those of `current`.
  void publishActiveMascotIdentity(const std::optional<platform::Uuid>& previous,
                                   const std::optional<platform::Uuid>& current);
  void updateAnalyticsSelectedMascot(const std::optional<platform::Uuid>& id);
  // The first activatable built-in mascot in library order, else the first
  // activatable one.
  const mascot::SavedMascot* preferredAllowedMascotForActivation() const;
  std::string activeMascotLogSummary(const std::optional<platform::Uuid>& id) const;
  // The active mascot's analytics identity when `config` is its configuration
  // (the same name); none otherwise.
  std::optional<diagnostics::MascotAnalyticsIdentity> persistentMascotAnalyticsIdentity(
      const nlohmann::json& config) const;
  // Brings analytics and the published inputs in line with what the overlay
  // shows: the active mascot, or a mascot known only by its name.
  void syncActiveMascotIdentity(const std::optional<nlohmann::json>& visibleConfig);

 private:
  void persist();
  std::optional<ActiveMascotInputIdentity> activeMascotIdentity(const std::optional<platform::Uuid>& id) const;

  Dependencies deps_;
  std::optional<platform::Uuid> activeMascotId_;
  std::optional<ActiveMascotInputIdentity> lastPublishedActiveMascotIdentity_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"ActiveMascotSelection"};
};

}  // namespace tovix::store
