#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace tovix::apps {

// Where a surface sits against its anchor once side and alignment combine.
enum class TovixAppSurfacePlacementPreference : std::uint8_t {
  auto_, center,
  top, topStart, topEnd,
  right, rightStart, rightEnd,
  bottom, bottomStart, bottomEnd,
  left, leftStart, leftEnd,
};

inline constexpr auto kTovixAppSurfacePlacementPreferenceNames =
    platform::enumNames<TovixAppSurfacePlacementPreference>({
        {TovixAppSurfacePlacementPreference::auto_, "auto"},
        {TovixAppSurfacePlacementPreference::center, "center"},
        {TovixAppSurfacePlacementPreference::top, "top"},
        {TovixAppSurfacePlacementPreference::topStart, "top-start"},
        {TovixAppSurfacePlacementPreference::topEnd, "top-end"},
        {TovixAppSurfacePlacementPreference::right, "right"},
        {TovixAppSurfacePlacementPreference::rightStart, "right-start"},
        {TovixAppSurfacePlacementPreference::rightEnd, "right-end"},
        {TovixAppSurfacePlacementPreference::bottom, "bottom"},
        {TovixAppSurfacePlacementPreference::bottomStart, "bottom-start"},
        {TovixAppSurfacePlacementPreference::bottomEnd, "bottom-end"},
        {TovixAppSurfacePlacementPreference::left, "left"},
        {TovixAppSurfacePlacementPreference::leftStart, "left-start"},
        {TovixAppSurfacePlacementPreference::leftEnd, "left-end"},
    });

// What happens to a placed frame that would leave the screen.
enum class TovixAppSurfaceCollision : std::uint8_t { none, shift, flip, flipShift, clamp };

inline constexpr auto kTovixAppSurfaceCollisionNames = platform::enumNames<TovixAppSurfaceCollision>({
    {TovixAppSurfaceCollision::none, "none"},
    {TovixAppSurfaceCollision::shift, "shift"},
    {TovixAppSurfaceCollision::flip, "flip"},
    {TovixAppSurfaceCollision::flipShift, "flip-shift"},
    {TovixAppSurfaceCollision::clamp, "clamp"},
});

}  // namespace tovix::apps
