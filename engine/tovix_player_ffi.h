#pragma once

#include <cstdint>

#include "engine/tovix_player_ffi_interface.h"

// The engine's plain-function boundary. A handle names a reference-counted
// engine object; every method function consumes one reference of the handle
// it is given, so the caller clones the handle before each call. Every
// function fills the status it is given last. Buffers the engine returns
// belong to the caller until handed to tovix_player_ffi_buffer_free; buffers
// passed in are consumed. String arguments are buffers of bare UTF-8 bytes.

extern "C" {

struct EngineBuffer {
  std::int64_t capacity;
  std::int64_t len;
  std::uint8_t* data;
};

struct EngineCallStatus {
  std::int8_t code;
  EngineBuffer error_buf;
};

std::uint32_t tovix_player_ffi_contract_version(void);
// A buffer of the engine's holding `len` bytes copied from `data`.
EngineBuffer tovix_player_ffi_buffer_from_bytes(const std::uint8_t* data, std::int64_t len, EngineCallStatus* status);
void tovix_player_ffi_buffer_free(EngineBuffer buffer, EngineCallStatus* status);

std::uint64_t tovix_player_ffi_fn_constructor_tovixengine_new(EngineBuffer delivery, EngineCallStatus* status);
std::uint64_t tovix_player_ffi_fn_clone_tovixengine(std::uint64_t handle, EngineCallStatus* status);
void tovix_player_ffi_fn_free_tovixengine(std::uint64_t handle, EngineCallStatus* status);

EngineBuffer tovix_player_ffi_fn_method_tovixengine_advance(std::uint64_t handle, std::uint64_t now,
                                                            EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_click(std::uint64_t handle, std::uint64_t now,
                                                          EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_clip_ended(std::uint64_t handle, EngineBuffer edge,
                                                               std::uint64_t now, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_clip_failed(std::uint64_t handle, EngineBuffer edge,
                                                                std::uint64_t now, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_clip_shown(std::uint64_t handle, EngineBuffer edge,
                                                               std::uint64_t now, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_fire(std::uint64_t handle, EngineBuffer name, std::int8_t instant,
                                                         std::uint64_t now, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_hover(std::uint64_t handle, std::int8_t on, std::uint64_t now,
                                                          EngineCallStatus* status);
void tovix_player_ffi_fn_method_tovixengine_mark_playable(std::uint64_t handle, EngineBuffer edge,
                                                          EngineCallStatus* status);
void tovix_player_ffi_fn_method_tovixengine_mark_unplayable(std::uint64_t handle, EngineBuffer edge,
                                                            EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_next_wake(std::uint64_t handle, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_pending_fires(std::uint64_t handle, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_preview_play_move(std::uint64_t handle, EngineBuffer edge,
                                                                      std::uint64_t now, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_preview_show_pose(std::uint64_t handle, EngineBuffer pose,
                                                                      std::uint64_t now, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_reset(std::uint64_t handle, std::uint64_t now,
                                                          EngineCallStatus* status);
void tovix_player_ffi_fn_method_tovixengine_seed(std::uint64_t handle, std::uint64_t seed, EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_set_bool(std::uint64_t handle, EngineBuffer name,
                                                             std::int8_t value, std::int8_t instant, std::uint64_t now,
                                                             EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_set_number(std::uint64_t handle, EngineBuffer name, double value,
                                                               std::int8_t instant, std::uint64_t now,
                                                               EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_start(std::uint64_t handle, std::uint64_t now,
                                                          EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_state(std::uint64_t handle, EngineCallStatus* status);
void tovix_player_ffi_fn_method_tovixengine_use_rolls(std::uint64_t handle, EngineBuffer rolls,
                                                      EngineCallStatus* status);
EngineBuffer tovix_player_ffi_fn_method_tovixengine_value(std::uint64_t handle, EngineBuffer name,
                                                          EngineCallStatus* status);

#define TOVIX_ENGINE_DECLARE_CHECKSUM(name, signature) \
  std::uint16_t tovix_player_ffi_checksum_method_tovixengine_##name(void);
TOVIX_ENGINE_OPERATIONS(TOVIX_ENGINE_DECLARE_CHECKSUM)
#undef TOVIX_ENGINE_DECLARE_CHECKSUM
std::uint16_t tovix_player_ffi_checksum_constructor_tovixengine_new(void);

}  // extern "C"
