#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "mascot/behavior/mascot_behavior_family.h"
#include "platform/clock.h"
#include "platform/enum_names.h"

namespace tovix::mascot {

// A request for the mascot's speech bubble.
struct MascotSpeechRequest {
  // How the bubble competes with other surfaces; speech requests do not rank
  // by it.
  enum class Mode : std::uint8_t { background, interrupt, exclusive };

  std::string id;  // a later request with the same id replaces it
  std::string source;
  std::string text;  // shown unchanged
  double priority = 0;  // higher wins; 0...100
  Mode mode = Mode::background;
  std::optional<platform::Date> expiresAt;  // absent: until cleared
  bool typing = false;  // the bubble types the text out
  std::optional<MascotBehaviorFamily> linkedBehavior;  // carried for the requester
  // With `source`, a slot: a new request of the same pair replaces the stored one.
  std::optional<std::string> dedupeKey;
  std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;

  bool operator==(const MascotSpeechRequest&) const = default;
};

inline constexpr auto kMascotSpeechModeNames = platform::enumNames<MascotSpeechRequest::Mode>({
    {MascotSpeechRequest::Mode::background, "background"},
    {MascotSpeechRequest::Mode::interrupt, "interrupt"},
    {MascotSpeechRequest::Mode::exclusive, "exclusive"},
});

constexpr std::string_view rawValue(MascotSpeechRequest::Mode mode) { return kMascotSpeechModeNames.name(mode); }
constexpr std::optional<MascotSpeechRequest::Mode> mascotSpeechModeFromRawValue(std::string_view text) {
  return kMascotSpeechModeNames.parse(text);
}

// The bubble on show: the winning request without its expiry and dedupe key.
struct MascotSpeechDisplay {
  std::string id;
  std::string source;
  std::string text;
  double priority = 0;
  MascotSpeechRequest::Mode mode = MascotSpeechRequest::Mode::background;
  bool typing = false;
  std::optional<MascotBehaviorFamily> linkedBehavior;
  std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;

  bool operator==(const MascotSpeechDisplay&) const = default;
};

}  // namespace tovix::mascot
