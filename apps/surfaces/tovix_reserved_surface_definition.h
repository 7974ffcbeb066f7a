#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "agents/any_codable.h"
#include "apps/surface_layout/tovix_surface_archetype.h"

namespace tovix::apps {

// The surfaces that belong to the host rather than to an app.
enum class TovixReservedSurfaceID : std::uint8_t { speech, toast, status };

// "tovix.speech", "tovix.toast", "tovix.status".
std::string_view rawValue(TovixReservedSurfaceID id);
// The id whose raw value is exactly `text`, letter case included.
std::optional<TovixReservedSurfaceID> reservedSurfaceIdFromRawValue(std::string_view text);

enum class TovixReservedSurfaceVerb : std::uint8_t { show, spawn, update, hide };

// How many of a reserved surface an app may have.
enum class TovixReservedSurfaceInstancePolicy : std::uint8_t {
  slot,        // one per app, made by show
  collection,  // any number, each made by spawn
};

// The verbs a surface of the policy accepts.
std::span<const TovixReservedSurfaceVerb> verbs(TovixReservedSurfaceInstancePolicy policy);

// One host-reserved surface and what an app's request for it must keep to.
struct TovixReservedSurfaceDefinition {
  struct TTLRange {
    double lowerBound = 0;
    double upperBound = 0;
  };

  TovixReservedSurfaceID id;
  TovixSurfaceArchetype archetype;
  // The permission an app's manifest must grant.
  std::string capability;
  TovixReservedSurfaceInstancePolicy instances;
  // Seconds applied when a request gives none.
  std::optional<double> defaultTTL;
  // The accepted seconds, both ends included.
  TTLRange ttlRange;

  // None when the request passes, else the text of its first failure: the
  // verb, the props' size and shape, the dedupe key, the props' rules, then
  // the time to live.
  std::optional<std::string> requestValidationFailure(TovixReservedSurfaceVerb verb,
                                                      const agents::AnyCodable::Map& props,
                                                      std::optional<double> ttlSeconds,
                                                      const std::optional<std::string>& dedupeKey) const;
  // None when the props keep the surface's prop rules, else the first failure:
  // an unknown prop before a missing or malformed one, each stage in key order.
  std::optional<std::string> propValidationFailure(const agents::AnyCodable::Map& props) const;
};

}  // namespace tovix::apps
