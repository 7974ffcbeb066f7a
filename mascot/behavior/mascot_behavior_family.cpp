#include "mascot/behavior/mascot_behavior_family.h"

#include "platform/enum_names.h"

namespace tovix::mascot {

namespace {

using F = MascotBehaviorFamily;

constexpr auto kNames = platform::enumNames<F>({
    {F::rest, "rest"},
    {F::attention, "attention"},
    {F::working, "working"},
    {F::focus, "focus"},
    {F::celebrate, "celebrate"},
    {F::error, "error"},
    {F::waiting, "waiting"},
    {F::pointerHover, "pointerHover"},
    {F::heldContact, "heldContact"},
    {F::heldShake, "heldShake"},
    {F::falling, "falling"},
    {F::ambient, "ambient"},
    {F::rhythm, "rhythm"},
});
static_assert(kNames.size() == kAllMascotBehaviorFamilies.size());

}  // namespace

std::string_view rawValue(MascotBehaviorFamily family) { return kNames.name(family); }

std::optional<MascotBehaviorFamily> mascotBehaviorFamilyFromRawValue(std::string_view text) {
  return kNames.parse(text);
}

}  // namespace tovix::mascot
