#include "player/tovix_engine.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include "engine/tovix_player_ffi.h"
#include "engine/wire_encoding.h"
#include "platform/text.h"
#include "player/contract_check.h"
#include "player/engine_call_error.h"
#include "player/engine_wire.h"

namespace tovix::player {
namespace {

namespace ffi = engine::ffi;
using Kind = EngineCallError::Kind;

[[noreturn]] void stop(std::string_view message) {
  std::fprintf(stderr, "TovixPlayer/tovix_player_ffi: Fatal error: %.*s\n", static_cast<int>(message.size()),
               message.data());
  std::abort();
}

void ensureContract() {
  switch (linkedContract()) {
    case ContractCheck::ok:
      return;
    case ContractCheck::versionMismatch:
      stop("contract version mismatch: try cleaning and rebuilding your project");
    case ContractCheck::checksumMismatch:
      stop("API checksum mismatch: try cleaning and rebuilding your project");
  }
}

std::span<const std::uint8_t> bytesOf(const EngineBuffer& buffer) {
  if (buffer.len < 0 || buffer.capacity < buffer.len) throw EngineCallError(Kind::bufferOverflow);
  if (buffer.len > 0 && buffer.data == nullptr) throw EngineCallError(Kind::unexpectedNullPointer);
  return {buffer.data, static_cast<std::size_t>(buffer.len)};
}

void checkStatus(EngineCallStatus& status);

void release(EngineBuffer buffer) {
  EngineCallStatus status{};
  tovix_player_ffi_buffer_free(buffer, &status);
  checkStatus(status);
}

// Reads a returned buffer and hands it back to the engine.
template <class Read>
auto take(EngineBuffer buffer, Read read) {
  auto value = read(bytesOf(buffer));
  release(buffer);
  return value;
}

// Throws what a failed status stands for; the constructor deals with status 1
// itself.
void checkStatus(EngineCallStatus& status) {
  switch (status.code) {
    case ffi::kCallSuccess:
      return;
    case ffi::kCallError:
      release(status.error_buf);
      throw EngineCallError(Kind::unexpectedCallError);
    case ffi::kCallPanic:
      throw EngineCallError(Kind::enginePanic, take(status.error_buf, [](std::span<const std::uint8_t> bytes) {
                              return platform::validUtf8(
                                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                            }));
    case ffi::kCallCancelled:
      throw std::runtime_error("Cancellation not supported yet");
    default:
      throw EngineCallError(Kind::unexpectedCallStatusCode);
  }
}

EngineBuffer lowerBytes(std::span<const std::uint8_t> bytes) {
  EngineCallStatus status{};
  const EngineBuffer buffer =
      tovix_player_ffi_buffer_from_bytes(bytes.data(), static_cast<std::int64_t>(bytes.size()), &status);
  checkStatus(status);
  return buffer;
}

EngineBuffer lower(std::string_view text) {
  return lowerBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
EngineBuffer lower(const std::vector<double>& rolls) { return lowerBytes(engine::encode_rolls(rolls)); }
std::int8_t lower(bool flag) { return flag ? 1 : 0; }
std::uint64_t lower(std::uint64_t number) { return number; }
double lower(double number) { return number; }

}  // namespace

TovixEngine::TovixEngine(std::string_view delivery) {
  std::optional<LoadFailure> refused;
  try {
    ensureContract();
    EngineCallStatus status{};
    const std::uint64_t handle = tovix_player_ffi_fn_constructor_tovixengine_new(lower(delivery), &status);
    if (status.code == ffi::kCallError) {
      refused = take(status.error_buf, readLoadFailure);
    } else {
      checkStatus(status);
      if (handle == 0) throw EngineCallError(Kind::unexpectedNullPointer);
      handle_ = handle;
    }
  } catch (const std::exception& failure) {
    stop(failure.what());
  }
  if (refused) throw *refused;
}

TovixEngine::~TovixEngine() {
  if (handle_ == 0) return;
  EngineCallStatus status{};
  tovix_player_ffi_fn_free_tovixengine(handle_, &status);
  try {
    checkStatus(status);
  } catch (const std::exception& failure) {
    stop(failure.what());
  }
}

std::uint64_t TovixEngine::cloneHandle() {
  try {
    if (handle_ == 0) throw EngineCallError(Kind::unexpectedStaleHandle);
    EngineCallStatus status{};
    const std::uint64_t clone = tovix_player_ffi_fn_clone_tovixengine(handle_, &status);
    checkStatus(status);
    return clone;
  } catch (const std::exception& failure) {
    stop(failure.what());
  }
}

template <class Read, class Function, class... Args>
auto TovixEngine::call(Read read, Function function, const Args&... args) {
  ensureContract();
  const std::uint64_t handle = cloneHandle();
  try {
    std::tuple lowered{lower(args)...};  // lowered in argument order
    EngineCallStatus status{};
    const EngineBuffer result =
        std::apply([&](auto... values) { return function(handle, values..., &status); }, lowered);
    checkStatus(status);
    return take(result, read);
  } catch (const std::exception& failure) {
    stop(failure.what());
  }
}

template <class Function, class... Args>
void TovixEngine::callVoid(Function function, const Args&... args) {
  ensureContract();
  const std::uint64_t handle = cloneHandle();
  try {
    std::tuple lowered{lower(args)...};
    EngineCallStatus status{};
    std::apply([&](auto... values) { function(handle, values..., &status); }, lowered);
    checkStatus(status);
  } catch (const std::exception& failure) {
    stop(failure.what());
  }
}

std::vector<EngineCommand> TovixEngine::advance(std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_advance, now);
}

std::vector<EngineCommand> TovixEngine::click(std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_click, now);
}

std::vector<EngineCommand> TovixEngine::clipEnded(std::string_view edge, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_clip_ended, edge, now);
}

std::vector<EngineCommand> TovixEngine::clipFailed(std::string_view edge, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_clip_failed, edge, now);
}

std::vector<EngineCommand> TovixEngine::clipShown(std::string_view edge, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_clip_shown, edge, now);
}

std::vector<EngineCommand> TovixEngine::fire(std::string_view name, bool instant, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_fire, name, instant, now);
}

std::vector<EngineCommand> TovixEngine::hover(bool on, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_hover, on, now);
}

void TovixEngine::markPlayable(std::string_view edge) {
  callVoid(tovix_player_ffi_fn_method_tovixengine_mark_playable, edge);
}

void TovixEngine::markUnplayable(std::string_view edge) {
  callVoid(tovix_player_ffi_fn_method_tovixengine_mark_unplayable, edge);
}

std::optional<std::uint64_t> TovixEngine::nextWake() {
  return call(readWake, tovix_player_ffi_fn_method_tovixengine_next_wake);
}

std::vector<std::string> TovixEngine::pendingFires() {
  return call(readNames, tovix_player_ffi_fn_method_tovixengine_pending_fires);
}

std::vector<EngineCommand> TovixEngine::previewPlayMove(std::string_view edge, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_preview_play_move, edge, now);
}

std::vector<EngineCommand> TovixEngine::previewShowPose(std::string_view pose, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_preview_show_pose, pose, now);
}

std::vector<EngineCommand> TovixEngine::reset(std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_reset, now);
}

void TovixEngine::seed(std::uint64_t seed) { callVoid(tovix_player_ffi_fn_method_tovixengine_seed, seed); }

std::vector<EngineCommand> TovixEngine::setBool(std::string_view name, bool value, bool instant, std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_set_bool, name, value, instant, now);
}

std::vector<EngineCommand> TovixEngine::setNumber(std::string_view name, double value, bool instant,
                                                  std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_set_number, name, value, instant, now);
}

std::vector<EngineCommand> TovixEngine::start(std::uint64_t now) {
  return call(readCommands, tovix_player_ffi_fn_method_tovixengine_start, now);
}

EngineState TovixEngine::state() { return call(readState, tovix_player_ffi_fn_method_tovixengine_state); }

void TovixEngine::useRolls(const std::vector<double>& rolls) {
  callVoid(tovix_player_ffi_fn_method_tovixengine_use_rolls, rolls);
}

EngineValue TovixEngine::value(std::string_view name) {
  return call(readValue, tovix_player_ffi_fn_method_tovixengine_value, name);
}

}  // namespace tovix::player
