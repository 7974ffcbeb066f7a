#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "agents/any_codable.h"
#include "apps/surface_layout/tovix_shared_identifier.h"

// Every numeric bound on what a built-in app hands to the host: size and shape
// of JSON payloads, the form of identifiers and keys, and stored values. The
// validators answer only; the caller decides what to report. Pure; any thread.
// Characters are user-perceived characters.
namespace tovix::apps::TovixAppPayloadBounds {

inline constexpr std::size_t kMaxPayloadBytes = 16384;
inline constexpr std::size_t kMaxPayloadDepth = 6;
inline constexpr std::size_t kMaxObjectKeys = 64;
inline constexpr std::size_t kMaxArrayLength = 50;
inline constexpr std::size_t kMaxStringLength = 1000;
inline constexpr std::size_t kMaxStoredValueBytes = 16384;
inline constexpr std::size_t kMaxStoredValueDepth = 8;
inline constexpr std::size_t kMaxDedupeKeyLength = 64;
inline constexpr std::size_t kMaxStorageKeyLength = 80;

// Bytes of the value's compact JSON text as the platform encoder writes it
// ("/" escaped as "\/", other text as UTF-8); absent when it has no JSON form
// (a non-finite number, text that is not UTF-8).
std::optional<std::size_t> jsonByteCount(const agents::AnyCodable& value);
std::optional<std::size_t> jsonByteCount(const agents::AnyCodable::Map& value);

using apps::isValidSharedIdentifier;
bool isValidDedupeKey(std::string_view text);
bool isValidStorageKey(std::string_view text);

// At most 16384 encoded bytes, then depth 6, 64 keys per object, 50 elements
// per array and 1000 characters per string.
bool isValidSurfaceProps(const agents::AnyCodable::Map& props);
// The same bounds; a bare scalar is allowed.
bool isValidActionPayload(const agents::AnyCodable& payload);
// At most 16384 bytes of JSON (a bare scalar allowed) nested at most 8 deep.
bool isValidStorageValue(std::string_view bytes);

}  // namespace tovix::apps::TovixAppPayloadBounds
