#include "store/active_mascot_input_projector.h"

#include <algorithm>
#include <iterator>

namespace tovix::store::ActiveMascotInputProjector {

namespace {

void publishFlag(mascot::MascotInputBus& bus, const std::string& name, bool value, platform::Date now) {
  bus.publish({.timestamp = now,
               .stage = mascot::MascotInputStage::raw,
               .name = name,
               .value = mascot::ConditionValue(value),
               .source = kSource});
}

void publishEach(mascot::MascotInputBus& bus, const std::set<std::string>& names, const std::set<std::string>& except,
                 bool value, platform::Date now) {
  std::vector<std::string> changed;
  std::ranges::set_difference(names, except, std::back_inserter(changed));
  for (const auto& name : changed) publishFlag(bus, name, value, now);
}

}  // namespace

std::set<std::string> identityInputs(const std::optional<ActiveMascotInputIdentity>& identity) {
  std::set<std::string> names;
  if (!identity) return names;
  if (identity->listingId) names.insert("mascot::activeListing::" + *identity->listingId);
  if (identity->slug) names.insert("mascot::activeSlug::" + *identity->slug);
  return names;
}

void publish(const std::optional<ActiveMascotInputIdentity>& previous,
             const std::optional<ActiveMascotInputIdentity>& current, mascot::MascotInputBus& bus, platform::Date now) {
  const auto before = identityInputs(previous);
  const auto after = identityInputs(current);
  publishEach(bus, before, after, false, now);
  publishEach(bus, after, before, true, now);
  publishFlag(bus, kBuiltInInputName, current && current->isBuiltIn(), now);
}

}  // namespace tovix::store::ActiveMascotInputProjector
