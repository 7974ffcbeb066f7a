#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"
#include "store/mascot_updates.h"

namespace tovix::store::testing {

using mascot::MarketplaceMascotUpdate;
using mascot::MascotActivationCompletion;
using mascot::MascotRuntimeVersionIdentity;
using mascot::OwnerMascotUpdate;

inline const platform::Uuid kCat = *platform::Uuid::parse("11111111-1111-4111-8111-111111111111");
inline const platform::Uuid kDog = *platform::Uuid::parse("22222222-2222-4222-8222-222222222222");

inline OwnerMascotUpdate ownerUpdate(const platform::Uuid& id, std::int64_t version, bool runtimeChanged = true) {
  return {{id, version, "build-" + std::to_string(version), "hash-" + std::to_string(version)},
          "Cat",
          version > 1 ? std::optional<std::int64_t>(version - 1) : std::nullopt,
          {{"name", "Cat"}, {"version", version}},
          "action::wave",
          runtimeChanged};
}

inline MarketplaceMascotUpdate marketplaceUpdate(const platform::Uuid& id, const std::string& name,
                                          const std::string& configName) {
  return {id, "slug", "listing", name, 1, 2, {{"name", configName}}};
}

struct Shown {
  nlohmann::json config;
  std::string reason;
  std::optional<MascotRuntimeVersionIdentity> runtimeIdentity;
};

// A MascotUpdates over a temporary standard suite, with an overlay and a
// ticket presenter that record what they are asked to do.
class MascotUpdatesHarness {
 public:
  std::unique_ptr<MascotUpdates> makeUpdates() {
    return std::make_unique<MascotUpdates>(MascotUpdates::Dependencies{
        .standardDefaults = *defaults_,
        .activeMascotId = [this] { return activeId_; },
        .setActiveMascotId = [this](const platform::Uuid& id) { activeId_ = id; },
        .overlay = {.isEnabled = [this] { return overlayEnabled_; },
                    .isActive = [this] { return overlayActive_; },
                    .currentConfig = [this] { return shownConfig_; },
                    .showWithConfig = [this](const nlohmann::json& config, const std::string& reason,
                                             const std::optional<MascotRuntimeVersionIdentity>& identity) {
                      shown_.push_back({config, reason, identity});
                    },
                    .updatePersistentConfig = [this](const nlohmann::json& config) { persisted_.push_back(config); }},
        .presentReadyTicket = [this](const MascotActivationCompletion& completion) { tickets_.push_back(completion); },
        .requestShowcasePerformance =
            [this](const std::string& input) {
              showcased_.push_back(input);
              return true;
            },
    });
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{1'714'564'800};
  // A fresh suite over the same file, as after a restart of the program.
  std::unique_ptr<platform::Defaults> openDefaults() {
    return std::make_unique<platform::Defaults>(folder_ / "standard.json", clock_);
  }

  std::unique_ptr<platform::Defaults> defaults_ = openDefaults();
  std::optional<platform::Uuid> activeId_ = kCat;
  bool overlayEnabled_ = true;
  bool overlayActive_ = true;
  std::optional<nlohmann::json> shownConfig_;
  std::vector<Shown> shown_;
  std::vector<nlohmann::json> persisted_;
  std::vector<MascotActivationCompletion> tickets_;
  std::vector<std::string> showcased_;
  platform::testing::CapturedLog log_;
  std::unique_ptr<MascotUpdates> updates_ = makeUpdates();
};

}  // namespace tovix::store::testing
