#include "engine/tovix_player_ffi.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/engine.h"
#include "engine/load.h"
#include "engine/utf8.h"
#include "engine/wire_encoding.h"

namespace tovix::engine::ffi {
namespace {

// The object behind a handle: reference-counted, one lock around one engine.
struct EngineObject {
  explicit EngineObject(Engine loaded) : engine(std::move(loaded)) {}
  std::atomic<std::uint64_t> references{1};
  std::mutex mutex;
  Engine engine;
};

EngineObject* object_of(std::uint64_t handle) {
  return reinterpret_cast<EngineObject*>(static_cast<std::uintptr_t>(handle));
}

void release(EngineObject* object) {
  if (object && object->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}

EngineBuffer to_buffer(const std::vector<std::uint8_t>& bytes) {
  EngineBuffer buffer{0, 0, nullptr};
  if (bytes.empty()) return buffer;
  buffer.data = new std::uint8_t[bytes.size()];
  std::memcpy(buffer.data, bytes.data(), bytes.size());
  buffer.capacity = buffer.len = static_cast<std::int64_t>(bytes.size());
  return buffer;
}

void free_buffer(EngineBuffer buffer) { delete[] buffer.data; }

void set_panic(EngineCallStatus* status, std::string_view message) {
  status->code = kCallPanic;
  status->error_buf = to_buffer(std::vector<std::uint8_t>(message.begin(), message.end()));
}

// Runs the body of an exported function: its failures become status 2 and
// never cross the boundary.
template <class Body, class Result = std::invoke_result_t<Body>>
Result guarded(EngineCallStatus* status, Body body) noexcept {
  status->code = kCallSuccess;
  status->error_buf = EngineBuffer{0, 0, nullptr};
  try {
    return body();
  } catch (const std::exception& failure) {
    set_panic(status, is_valid_utf8(failure.what()) ? failure.what() : "Unknown panic!");
  } catch (...) {
    set_panic(status, "Unknown panic!");
  }
  if constexpr (!std::is_void_v<Result>) return Result{};
}

// The reference of the handle that a method call consumes, released however
// the call ends.
class Held {
 public:
  explicit Held(std::uint64_t handle) noexcept : object_(object_of(handle)) {}
  ~Held() { release(object_); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  // Runs the operation under the engine's lock.
  template <class Operation>
  auto run(Operation operation) {
    if (!object_) throw std::invalid_argument("null engine handle");
    std::lock_guard lock(object_->mutex);
    return operation(object_->engine);
  }

 private:
  EngineObject* object_;
};

// A buffer the caller passed in; the engine frees it however the call ends.
class Consumed {
 public:
  explicit Consumed(EngineBuffer buffer) noexcept : buffer_(buffer) {}
  ~Consumed() { free_buffer(buffer_); }
  Consumed(const Consumed&) = delete;
  Consumed& operator=(const Consumed&) = delete;

  std::span<const std::uint8_t> bytes(std::string_view argument) const {
    if (buffer_.len < 0 || buffer_.capacity < buffer_.len || (buffer_.len > 0 && !buffer_.data)) {
      throw std::invalid_argument("argument " + std::string(argument) + ": malformed buffer");
    }
    return {buffer_.data, static_cast<std::size_t>(buffer_.len)};
  }

 private:
  EngineBuffer buffer_;
};

std::string lift_string(const Consumed& buffer, std::string_view argument) {
  const auto bytes = buffer.bytes(argument);
  std::string text(bytes.begin(), bytes.end());
  if (!is_valid_utf8(text)) throw std::invalid_argument("argument " + std::string(argument) + ": invalid UTF-8");
  return text;
}

bool lift_bool(std::int8_t byte, std::string_view argument) {
  if (byte != 0 && byte != 1) {
    throw std::invalid_argument("argument " + std::string(argument) + ": unexpected byte for Boolean");
  }
  return byte == 1;
}

// The common shape of the methods that take a time and return commands.
template <class Operation>
EngineBuffer run_commands(Held& self, Operation operation) {
  return to_buffer(encode_commands(self.run(operation)));
}

}  // namespace
}  // namespace tovix::engine::ffi

using namespace tovix::engine;
using namespace tovix::engine::ffi;

extern "C" {

std::uint32_t tovix_player_ffi_contract_version(void) { return kContractVersion; }

#define TOVIX_ENGINE_DEFINE_CHECKSUM(name, signature) \
  std::uint16_t tovix_player_ffi_checksum_method_tovixengine_##name(void) { return checksum(signature); }
TOVIX_ENGINE_OPERATIONS(TOVIX_ENGINE_DEFINE_CHECKSUM)
#undef TOVIX_ENGINE_DEFINE_CHECKSUM

std::uint16_t tovix_player_ffi_checksum_constructor_tovixengine_new(void) {
  return checksum(TOVIX_ENGINE_CONSTRUCTOR_SIGNATURE);
}

EngineBuffer tovix_player_ffi_buffer_from_bytes(const std::uint8_t* data, std::int64_t len, EngineCallStatus* status) {
  return guarded(status, [&] {
    if (len < 0 || (len > 0 && !data)) throw std::invalid_argument("malformed bytes");
    return to_buffer(std::vector<std::uint8_t>(data, data + len));
  });
}

void tovix_player_ffi_buffer_free(EngineBuffer buffer, EngineCallStatus* status) {
  guarded(status, [&] { free_buffer(buffer); });
}

std::uint64_t tovix_player_ffi_fn_constructor_tovixengine_new(EngineBuffer delivery, EngineCallStatus* status) {
  Consumed text(delivery);
  return guarded(status, [&]() -> std::uint64_t {
    auto loaded = load(lift_string(text, "delivery"));
    if (const auto* refusal = std::get_if<Refusal>(&loaded)) {
      status->code = kCallError;
      status->error_buf = to_buffer(encode_refusal(*refusal));
      return 0;
    }
    auto* object = new EngineObject(std::get<Engine>(std::move(loaded)));
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
  });
}

std::uint64_t tovix_player_ffi_fn_clone_tovixengine(std::uint64_t handle, EngineCallStatus* status) {
  return guarded(status, [&] {
    EngineObject* object = object_of(handle);
    if (!object) throw std::invalid_argument("null engine handle");
    object->references.fetch_add(1, std::memory_order_relaxed);
    return handle;
  });
}

void tovix_player_ffi_fn_free_tovixengine(std::uint64_t handle, EngineCallStatus* status) {
  guarded(status, [&] { release(object_of(handle)); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_advance(std::uint64_t handle, std::uint64_t now,
                                                            EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] { return run_commands(self, [&](Engine& engine) { return engine.advance(now); }); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_click(std::uint64_t handle, std::uint64_t now,
                                                          EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] { return run_commands(self, [&](Engine& engine) { return engine.click(now); }); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_clip_ended(std::uint64_t handle, EngineBuffer edge,
                                                               std::uint64_t now, EngineCallStatus* status) {
  Held self(handle);
  Consumed edge_arg(edge);
  return guarded(status, [&] {
    const std::string id = lift_string(edge_arg, "edge");
    return run_commands(self, [&](Engine& engine) { return engine.clipEnded(id, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_clip_failed(std::uint64_t handle, EngineBuffer edge,
                                                                std::uint64_t now, EngineCallStatus* status) {
  Held self(handle);
  Consumed edge_arg(edge);
  return guarded(status, [&] {
    const std::string id = lift_string(edge_arg, "edge");
    return run_commands(self, [&](Engine& engine) { return engine.clipFailed(id, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_clip_shown(std::uint64_t handle, EngineBuffer edge,
                                                               std::uint64_t now, EngineCallStatus* status) {
  Held self(handle);
  Consumed edge_arg(edge);
  return guarded(status, [&] {
    const std::string id = lift_string(edge_arg, "edge");
    return run_commands(self, [&](Engine& engine) { return engine.clipShown(id, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_fire(std::uint64_t handle, EngineBuffer name, std::int8_t instant,
                                                         std::uint64_t now, EngineCallStatus* status) {
  Held self(handle);
  Consumed name_arg(name);
  return guarded(status, [&] {
    const std::string input = lift_string(name_arg, "name");
    const bool is_instant = lift_bool(instant, "instant");
    return run_commands(self, [&](Engine& engine) { return engine.fire(input, is_instant, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_hover(std::uint64_t handle, std::int8_t on, std::uint64_t now,
                                                          EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] {
    const bool hovering = lift_bool(on, "on");
    return run_commands(self, [&](Engine& engine) { return engine.hover(hovering, now); });
  });
}

void tovix_player_ffi_fn_method_tovixengine_mark_playable(std::uint64_t handle, EngineBuffer edge,
                                                          EngineCallStatus* status) {
  Held self(handle);
  Consumed edge_arg(edge);
  guarded(status, [&] {
    const std::string id = lift_string(edge_arg, "edge");
    self.run([&](Engine& engine) { engine.markPlayable(id); });
  });
}

void tovix_player_ffi_fn_method_tovixengine_mark_unplayable(std::uint64_t handle, EngineBuffer edge,
                                                            EngineCallStatus* status) {
  Held self(handle);
  Consumed edge_arg(edge);
  guarded(status, [&] {
    const std::string id = lift_string(edge_arg, "edge");
    self.run([&](Engine& engine) { engine.markUnplayable(id); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_next_wake(std::uint64_t handle, EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] { return to_buffer(encode_wake(self.run([](Engine& e) { return e.nextWake(); }))); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_pending_fires(std::uint64_t handle, EngineCallStatus* status) {
  Held self(handle);
  return guarded(status,
                 [&] { return to_buffer(encode_names(self.run([](Engine& e) { return e.pendingFires(); }))); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_preview_play_move(std::uint64_t handle, EngineBuffer edge,
                                                                      std::uint64_t now, EngineCallStatus* status) {
  Held self(handle);
  Consumed edge_arg(edge);
  return guarded(status, [&] {
    const std::string id = lift_string(edge_arg, "edge");
    return run_commands(self, [&](Engine& engine) { return engine.previewPlayMove(id, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_preview_show_pose(std::uint64_t handle, EngineBuffer pose,
                                                                      std::uint64_t now, EngineCallStatus* status) {
  Held self(handle);
  Consumed pose_arg(pose);
  return guarded(status, [&] {
    const std::string id = lift_string(pose_arg, "pose");
    return run_commands(self, [&](Engine& engine) { return engine.previewShowPose(id, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_reset(std::uint64_t handle, std::uint64_t now,
                                                          EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] { return run_commands(self, [&](Engine& engine) { return engine.reset(now); }); });
}

void tovix_player_ffi_fn_method_tovixengine_seed(std::uint64_t handle, std::uint64_t seed, EngineCallStatus* status) {
  Held self(handle);
  guarded(status, [&] { self.run([&](Engine& engine) { engine.seed(seed); }); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_set_bool(std::uint64_t handle, EngineBuffer name,
                                                             std::int8_t value, std::int8_t instant, std::uint64_t now,
                                                             EngineCallStatus* status) {
  Held self(handle);
  Consumed name_arg(name);
  return guarded(status, [&] {
    const std::string input = lift_string(name_arg, "name");
    const bool flag = lift_bool(value, "value");
    const bool is_instant = lift_bool(instant, "instant");
    return run_commands(self, [&](Engine& engine) { return engine.setBool(input, flag, is_instant, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_set_number(std::uint64_t handle, EngineBuffer name, double value,
                                                               std::int8_t instant, std::uint64_t now,
                                                               EngineCallStatus* status) {
  Held self(handle);
  Consumed name_arg(name);
  return guarded(status, [&] {
    const std::string input = lift_string(name_arg, "name");
    const bool is_instant = lift_bool(instant, "instant");
    return run_commands(self, [&](Engine& engine) { return engine.setNumber(input, value, is_instant, now); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_start(std::uint64_t handle, std::uint64_t now,
                                                          EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] { return run_commands(self, [&](Engine& engine) { return engine.start(now); }); });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_state(std::uint64_t handle, EngineCallStatus* status) {
  Held self(handle);
  return guarded(status, [&] { return to_buffer(encode_snapshot(self.run([](Engine& e) { return e.state(); }))); });
}

void tovix_player_ffi_fn_method_tovixengine_use_rolls(std::uint64_t handle, EngineBuffer rolls,
                                                      EngineCallStatus* status) {
  Held self(handle);
  Consumed rolls_arg(rolls);
  guarded(status, [&] {
    const auto values = decode_rolls(rolls_arg.bytes("rolls"));
    if (!values) throw std::invalid_argument("argument rolls: malformed sequence");
    self.run([&](Engine& engine) { engine.useRolls(*values); });
  });
}

EngineBuffer tovix_player_ffi_fn_method_tovixengine_value(std::uint64_t handle, EngineBuffer name,
                                                          EngineCallStatus* status) {
  Held self(handle);
  Consumed name_arg(name);
  return guarded(status, [&] {
    const std::string input = lift_string(name_arg, "name");
    return to_buffer(encode_value(self.run([&](Engine& engine) { return engine.value(input); })));
  });
}

}  // extern "C"
