#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "overlay/manager/overlay_manager.h"
#include "platform/defaults.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::overlay {

// The overlay manager as far as it exists without a mascot on screen: it keeps
// the overlay's switch and the mascot to restore per account, holds the
// store's control context and the callbacks installed on it, and takes part in
// the surface layout with no element of its own. Nothing draws a mascot yet,
// so it is never active, shows no configuration and has no panels or snooze.
// Main thread only.
class MascotOverlayOwner final : public OverlayManager {
 public:
  static constexpr const char* kOverlayEnabledKey = "overlay_enabled";
  static constexpr const char* kOverlayConfigKey = "overlay_config";

  struct Dependencies {
    // The application's suite, where the switch's default is registered.
    platform::Defaults& appDefaults;
    // The account the switch and the configuration belong to; none when signed out.
    std::function<std::optional<std::string>()> accountUserId;
  };

  static std::shared_ptr<MascotOverlayOwner> make(Dependencies dependencies);
  MascotOverlayOwner(const MascotOverlayOwner&) = delete;
  MascotOverlayOwner& operator=(const MascotOverlayOwner&) = delete;

  // "<key>.<user id>" for an account, else the key itself.
  static std::string accountScopedKey(const std::string& key, const std::optional<std::string>& userId);

  platform::LifetimeGuard::Entry lifetimeEntry() const override { return lifetime_.entry(); }

  bool isOverlayEnabled() const override;
  bool isOverlayActive() const override { return false; }
  std::optional<nlohmann::json> currentConfig() const override { return std::nullopt; }
  MascotOverlaySnoozeCoordinator* snoozeCoordinator() override { return nullptr; }
  MascotOverlayModeLifecycleCoordinator& ensureModeLifecycleCoordinator() override;
  // Keeps the configuration to restore; showing it comes with the mascot panel.
  void showOverlayWithConfig(const nlohmann::json& config, const std::string& reason,
                             const std::optional<mascot::MascotRuntimeVersionIdentity>& runtimeIdentity) override;
  void updatePersistentOverlayConfig(const nlohmann::json& config) override;
  void installControlContext(const OverlayControlContext& context) override;
  std::optional<MascotOverlayPanelSet> mascotPanelSet() const override { return std::nullopt; }
  std::vector<apps::TovixSurfaceParticipant> currentSurfaceParticipants() const override { return {}; }
  // Hands the decisions to the overlay store once a control context is installed.
  void applySurfaceDecisions(const std::vector<apps::TovixSurfaceParticipantDecision>& decisions) override;

  // The account's stored configuration to restore, if any and readable.
  std::optional<nlohmann::json> persistentOverlayConfig() const;
  const std::optional<OverlayControlContext>& controlContext() const { return controlContext_; }
  // Sets the switch, as the mode host does; fires enabledChanged() on a change.
  void setMascotOverlayEnabled(bool enabled);
  platform::Signal<>& enabledChanged() { return enabledChanged_; }

 private:
  class ModeLifecycle;

  explicit MascotOverlayOwner(Dependencies dependencies);
  std::string scoped(const char* key) const { return accountScopedKey(key, deps_.accountUserId()); }

  Dependencies deps_;
  std::unique_ptr<ModeLifecycle> modeLifecycle_;
  std::optional<OverlayControlContext> controlContext_;
  platform::Signal<> enabledChanged_;
  platform::SequenceChecker sequence_{"MascotOverlayOwner"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::overlay
