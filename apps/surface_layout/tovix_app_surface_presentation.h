#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/surface_layout/tovix_surface_archetype.h"
#include "platform/enum_names.h"

namespace tovix::apps {

enum class TovixAppSurfaceAnchorTarget : std::uint8_t { mascot };
enum class TovixAppSurfaceAnchorPart : std::uint8_t { body, head };
enum class TovixAppSurfaceSide : std::uint8_t { auto_, top, right, bottom, left, over };
// Above or below: start lines up the left edges; left or right: the top edges.
enum class TovixAppSurfaceAlign : std::uint8_t { start, center, end };
enum class TovixAppSurfaceTrack : std::uint8_t { follow, detach };
enum class TovixAppSurfaceHitTest : std::uint8_t { interactive, passthrough };

inline constexpr auto kTovixAppSurfaceAnchorTargetNames =
    platform::enumNames<TovixAppSurfaceAnchorTarget>({{TovixAppSurfaceAnchorTarget::mascot, "mascot"}});
inline constexpr auto kTovixAppSurfaceAnchorPartNames = platform::enumNames<TovixAppSurfaceAnchorPart>({
    {TovixAppSurfaceAnchorPart::body, "body"},
    {TovixAppSurfaceAnchorPart::head, "head"},
});
inline constexpr auto kTovixAppSurfaceSideNames = platform::enumNames<TovixAppSurfaceSide>({
    {TovixAppSurfaceSide::auto_, "auto"},
    {TovixAppSurfaceSide::top, "top"},
    {TovixAppSurfaceSide::right, "right"},
    {TovixAppSurfaceSide::bottom, "bottom"},
    {TovixAppSurfaceSide::left, "left"},
    {TovixAppSurfaceSide::over, "over"},
});
inline constexpr auto kTovixAppSurfaceAlignNames = platform::enumNames<TovixAppSurfaceAlign>({
    {TovixAppSurfaceAlign::start, "start"},
    {TovixAppSurfaceAlign::center, "center"},
    {TovixAppSurfaceAlign::end, "end"},
});
inline constexpr auto kTovixAppSurfaceTrackNames = platform::enumNames<TovixAppSurfaceTrack>({
    {TovixAppSurfaceTrack::follow, "follow"},
    {TovixAppSurfaceTrack::detach, "detach"},
});
inline constexpr auto kTovixAppSurfaceHitTestNames = platform::enumNames<TovixAppSurfaceHitTest>({
    {TovixAppSurfaceHitTest::interactive, "interactive"},
    {TovixAppSurfaceHitTest::passthrough, "passthrough"},
});

struct TovixAppSurfaceAnchorSpec {
  std::optional<TovixAppSurfaceAnchorTarget> to;  // absent: the mascot
  std::optional<TovixAppSurfaceAnchorPart> part;  // absent: the body

  friend bool operator==(const TovixAppSurfaceAnchorSpec&, const TovixAppSurfaceAnchorSpec&) = default;
};

struct TovixAppSurfacePlace {
  std::optional<TovixAppSurfaceSide> side;
  std::optional<TovixAppSurfaceAlign> align;

  friend bool operator==(const TovixAppSurfacePlace&, const TovixAppSurfacePlace&) = default;
};

// The surface's frame size in points; absent means 360 x 240.
struct TovixAppSurfaceSize {
  std::optional<double> maxWidth;
  std::optional<double> maxHeight;

  friend bool operator==(const TovixAppSurfaceSize&, const TovixAppSurfaceSize&) = default;
};

// Fine placement in points. main replaces the default gap of 4 to the anchor
// and cross shifts along the anchor's edge (side placements only); x and y
// shift a centred surface. Absent values count as 0.
struct TovixAppSurfaceOffset {
  std::optional<double> main;
  std::optional<double> cross;
  std::optional<double> x;
  std::optional<double> y;

  friend bool operator==(const TovixAppSurfaceOffset&, const TovixAppSurfaceOffset&) = default;
};

// The spatial form of a declared surface.
struct TovixAppSurfacePresentation {
  std::optional<TovixSurfaceArchetype> preset;
  std::optional<TovixAppSurfaceAnchorSpec> anchor;
  std::optional<TovixAppSurfacePlace> place;
  std::optional<TovixAppSurfaceSize> size;
  std::optional<TovixAppSurfaceTrack> track;
  std::optional<TovixAppSurfaceOffset> offset;

  friend bool operator==(const TovixAppSurfacePresentation&, const TovixAppSurfacePresentation&) = default;
};

// Throws platform::DecodingError for a wrong JSON type or an unknown name.
TovixAppSurfacePresentation presentationFromJson(const nlohmann::json& json, const std::string& codingPath);
// Writes the present fields only.
nlohmann::json toJson(const TovixAppSurfacePresentation& presentation);

}  // namespace tovix::apps
