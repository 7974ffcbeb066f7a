#include "overlay/manager/mascot_overlay_owner.h"

#include <utility>

#include "apps/hosting/mascot_overlay_store.h"

namespace tovix::overlay {

// The overlay's switch, as the menu-bar panel and the controls flip it. There
// is no standalone overlay, snooze or mascot to hide or bring back yet, so
// switching is all it does.
class MascotOverlayOwner::ModeLifecycle final : public MascotOverlayModeLifecycleCoordinator {
 public:
  explicit ModeLifecycle(MascotOverlayOwner& owner) : owner_(owner) {}

  void prepareForMascotPresentation() override {}
  void enableOverlay() override { owner_.setMascotOverlayEnabled(true); }
  void disableOverlay() override { owner_.setMascotOverlayEnabled(false); }
  void restoreIfNeeded() override {}

 private:
  MascotOverlayOwner& owner_;
};

std::shared_ptr<MascotOverlayOwner> MascotOverlayOwner::make(Dependencies dependencies) {
  return std::shared_ptr<MascotOverlayOwner>(new MascotOverlayOwner(std::move(dependencies)));
}

MascotOverlayOwner::MascotOverlayOwner(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::string MascotOverlayOwner::accountScopedKey(const std::string& key, const std::optional<std::string>& userId) {
  return userId ? key + "." + *userId : key;
}

bool MascotOverlayOwner::isOverlayEnabled() const {
  sequence_.check();
  const auto flag = [this](const std::string& key) -> std::optional<bool> {
    const auto value = deps_.appDefaults.object(key);
    const auto* flag = value ? value->get<bool>() : nullptr;
    return flag ? std::optional(*flag) : std::nullopt;
  };
  // An account that never switched takes the suite's value; the overlay is on
  // until the user switches it off.
  return flag(scoped(kOverlayEnabledKey)).value_or(flag(kOverlayEnabledKey).value_or(true));
}

void MascotOverlayOwner::setMascotOverlayEnabled(bool enabled) {
  sequence_.check();
  if (isOverlayEnabled() == enabled) return;
  deps_.appDefaults.set(scoped(kOverlayEnabledKey), enabled);
  enabledChanged_.emit();
}

MascotOverlayModeLifecycleCoordinator& MascotOverlayOwner::ensureModeLifecycleCoordinator() {
  sequence_.check();
  if (!modeLifecycle_) modeLifecycle_ = std::make_unique<ModeLifecycle>(*this);
  return *modeLifecycle_;
}

void MascotOverlayOwner::showOverlayWithConfig(const nlohmann::json& config, const std::string&,
                                               const std::optional<mascot::MascotRuntimeVersionIdentity>&) {
  sequence_.check();
  updatePersistentOverlayConfig(config);
}

void MascotOverlayOwner::updatePersistentOverlayConfig(const nlohmann::json& config) {
  sequence_.check();
  const auto text = config.dump();
  deps_.appDefaults.set(scoped(kOverlayConfigKey), platform::Bytes(text.begin(), text.end()));
}

std::optional<nlohmann::json> MascotOverlayOwner::persistentOverlayConfig() const {
  sequence_.check();
  const auto data = deps_.appDefaults.data(scoped(kOverlayConfigKey));
  if (!data) return std::nullopt;
  auto config = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
  if (config.is_discarded()) return std::nullopt;
  return config;
}

void MascotOverlayOwner::installControlContext(const OverlayControlContext& context) {
  sequence_.check();
  controlContext_ = context;
  // Repositioning the HUD panels comes with them; the change still counts as
  // one of surface participation.
  displayState().setOnStatsGeometryChanged([this, entry = lifetime_.entry()] {
    if (entry.enter()) displayState().surfaceParticipationDidChange();
  });
}

void MascotOverlayOwner::applySurfaceDecisions(const std::vector<apps::TovixSurfaceParticipantDecision>& decisions) {
  sequence_.check();
  if (controlContext_ && controlContext_->overlayStore) controlContext_->overlayStore->applySurfaceDecisions(decisions);
}

}  // namespace tovix::overlay
