#pragma once

#include <cstdint>

#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "platform/enum_names.h"

namespace tovix::apps {

enum class TovixSurfaceHostAttachment : std::uint8_t { followed, detached };
enum class TovixSurfaceHostPlane : std::uint8_t { beside, overMascot, space };
enum class TovixSurfaceHostPointer : std::uint8_t { none, interactive };
enum class TovixSurfaceHostClass : std::uint8_t {
  followedBeside, focusedBeside, passiveOverMascot, focusedOverMascot, space, detached,
};

inline constexpr auto kTovixSurfaceHostClassNames = platform::enumNames<TovixSurfaceHostClass>({
    {TovixSurfaceHostClass::followedBeside, "followed_beside"},
    {TovixSurfaceHostClass::focusedBeside, "focused_beside"},
    {TovixSurfaceHostClass::passiveOverMascot, "passive_over_mascot"},
    {TovixSurfaceHostClass::focusedOverMascot, "focused_over_mascot"},
    {TovixSurfaceHostClass::space, "space"},
    {TovixSurfaceHostClass::detached, "detached"},
});

inline constexpr auto kTovixSurfaceHostAttachmentNames = platform::enumNames<TovixSurfaceHostAttachment>({
    {TovixSurfaceHostAttachment::followed, "followed"},
    {TovixSurfaceHostAttachment::detached, "detached"},
});

inline constexpr auto kTovixSurfaceHostPlaneNames = platform::enumNames<TovixSurfaceHostPlane>({
    {TovixSurfaceHostPlane::beside, "beside"},
    {TovixSurfaceHostPlane::overMascot, "over_mascot"},
    {TovixSurfaceHostPlane::space, "space"},
});

inline constexpr auto kTovixSurfaceHostPointerNames = platform::enumNames<TovixSurfaceHostPointer>({
    {TovixSurfaceHostPointer::none, "none"},
    {TovixSurfaceHostPointer::interactive, "interactive"},
});

// Where and how one surface is hosted, derived from its declaration.
struct TovixSurfaceHostTraits {
  TovixSurfaceHostAttachment attachment;
  TovixSurfaceHostPlane plane;
  TovixSurfaceKeyboardPolicy keyboard;
  TovixSurfaceHostPointer pointer;
  TovixSurfaceHostClass targetHost;

  static TovixSurfaceHostTraits resolve(const TovixAppSurfaceDeclaration& declaration);

  friend bool operator==(const TovixSurfaceHostTraits&, const TovixSurfaceHostTraits&) = default;
};

}  // namespace tovix::apps
