#pragma once

#include <optional>
#include <set>
#include <string>

#include "mascot/behavior/pipeline/event_bus.h"
#include "platform/clock.h"
#include "store/active_mascot_input_identity.h"

namespace tovix::store {

// Turns a change of the active mascot's identity into raw boolean inputs.
namespace ActiveMascotInputProjector {

inline constexpr const char* kSource = "mascot-library";
inline constexpr const char* kBuiltInInputName = "mascot::activeIsPim";

// "mascot::activeListing::<listing id>" and "mascot::activeSlug::<slug>", each
// when present, even empty; none without an identity.
std::set<std::string> identityInputs(const std::optional<ActiveMascotInputIdentity>& identity);

// False for each name only `previous` had, then true for each name only
// `current` has, then always whether `current` is the built-in mascot.
void publish(const std::optional<ActiveMascotInputIdentity>& previous,
             const std::optional<ActiveMascotInputIdentity>& current, mascot::MascotInputBus& bus, platform::Date now);

}  // namespace ActiveMascotInputProjector

}  // namespace tovix::store
