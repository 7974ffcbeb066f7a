#include "mascot/media/mascot_playable_delivery.h"

#include "mascot/media/mascot_config_upgrader.h"
#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/mascot_delivery_upgrades.h"

namespace tovix::mascot {

namespace {

std::optional<MascotPlayableDelivery> saved(const TovixAnimationConfig& config, const MascotDeliveryLibrary& library) {
  const auto fingerprint = MascotDeliveryFingerprint::of(config);
  const auto record = fingerprint ? library.record(*fingerprint) : std::nullopt;
  auto document = record ? MascotDeliveryDocument::read(record->delivery) : std::nullopt;
  if (!document) return std::nullopt;
  std::string key = record->source ? record->source->mascotKey() : "config:" + config.name;
  return MascotPlayableDelivery{config, std::move(*document), record->source, std::move(key)};
}

}  // namespace

MascotPlayableDelivery MascotPlayableDelivery::resolve(const TovixAnimationConfig& config,
                                                       const MascotDeliveryLibrary& library) {
  const auto upgraded = MascotConfigUpgrader::upgrade(config);
  auto playable = saved(upgraded, library);
  if (!playable) {
    playable = MascotPlayableDelivery{upgraded, MascotDeliveryDocument::wrapping(upgraded), std::nullopt,
                                      "config:" + upgraded.name};
  }
  applyMacUpgrades(playable->document);
  return std::move(*playable);
}

}  // namespace tovix::mascot
