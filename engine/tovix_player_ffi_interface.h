#pragma once

#include <cstdint>
#include <string_view>

// The description of the engine boundary that both sides are built from: the
// contract version, the operations with their signatures, and the wire tags.
// The engine exports a checksum per operation computed from this list and the
// host compares them with its own copy, so a host built against another
// version of this file stops before it misreads a single byte.

// X(name, signature), in checksum order.
#define TOVIX_ENGINE_OPERATIONS(X)                                                                       \
  X(advance, "advance(now: UInt64) -> [EngineCommand]")                                                  \
  X(click, "click(now: UInt64) -> [EngineCommand]")                                                      \
  X(clip_ended, "clipEnded(edge: String, now: UInt64) -> [EngineCommand]")                               \
  X(clip_failed, "clipFailed(edge: String, now: UInt64) -> [EngineCommand]")                             \
  X(clip_shown, "clipShown(edge: String, now: UInt64) -> [EngineCommand]")                               \
  X(fire, "fire(name: String, instant: Bool, now: UInt64) -> [EngineCommand]")                           \
  X(hover, "hover(on: Bool, now: UInt64) -> [EngineCommand]")                                            \
  X(mark_playable, "markPlayable(edge: String)")                                                         \
  X(mark_unplayable, "markUnplayable(edge: String)")                                                     \
  X(next_wake, "nextWake() -> UInt64?")                                                                  \
  X(pending_fires, "pendingFires() -> [String]")                                                         \
  X(preview_play_move, "previewPlayMove(edge: String, now: UInt64) -> [EngineCommand]")                  \
  X(preview_show_pose, "previewShowPose(pose: String, now: UInt64) -> [EngineCommand]")                  \
  X(reset, "reset(now: UInt64) -> [EngineCommand]")                                                      \
  X(seed, "seed(seed: UInt64)")                                                                          \
  X(set_bool, "setBool(name: String, value: Bool, instant: Bool, now: UInt64) -> [EngineCommand]")       \
  X(set_number, "setNumber(name: String, value: Double, instant: Bool, now: UInt64) -> [EngineCommand]") \
  X(start, "start(now: UInt64) -> [EngineCommand]")                                                      \
  X(state, "state() -> EngineState")                                                                     \
  X(use_rolls, "useRolls(rolls: [Double])")                                                              \
  X(value, "value(name: String) -> EngineValue")

#define TOVIX_ENGINE_CONSTRUCTOR_SIGNATURE "init(delivery: String) throws LoadFailure"

namespace tovix::engine::ffi {

inline constexpr std::uint32_t kContractVersion = 30;

// A 16-bit digest of a signature: FNV-1a folded in half.
constexpr std::uint16_t checksum(std::string_view signature) {
  std::uint32_t hash = 2166136261u;
  for (const char c : signature) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

// Call status codes.
inline constexpr std::int8_t kCallSuccess = 0;
inline constexpr std::int8_t kCallError = 1;      // the payload is a serialised LoadFailure
inline constexpr std::int8_t kCallPanic = 2;      // the payload is a UTF-8 message
inline constexpr std::int8_t kCallCancelled = 3;  // never produced

// Enum tags on the wire.
enum class CommandTag : std::int32_t {
  ShowClip = 1,
  ShowStill = 2,
  Preload = 3,
  PlaySound = 4,
  StopSounds = 5,
  PoseEntered = 6,
  Interrupted = 7,
  Spent = 8,
  Error = 9,
};
enum class ClipKindTag : std::int32_t { Pose = 1, Move = 2 };
enum class ValueTag : std::int32_t { Bool = 1, Number = 2 };
enum class LoadFailureTag : std::int32_t { Refused = 1 };

}  // namespace tovix::engine::ffi
