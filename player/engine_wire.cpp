#include "player/engine_wire.h"

#include "engine/tovix_player_ffi_interface.h"
#include "engine/wire_reader.h"
#include "platform/text.h"
#include "player/engine_call_error.h"

namespace tovix::player {
namespace {

using engine::WireReader;
using Kind = EngineCallError::Kind;
namespace ffi = engine::ffi;

// Reads one whole buffer with `read`, turning faults into boundary errors.
template <class Read>
auto decode(std::span<const std::uint8_t> bytes, Read read) {
  WireReader in(bytes);
  try {
    auto value = read(in);
    if (!in.at_end()) throw EngineCallError(Kind::incompleteData);
    return value;
  } catch (const WireReader::Failure& failure) {
    switch (failure.fault()) {
      case WireReader::Fault::Overflow:
        throw EngineCallError(Kind::bufferOverflow);
      case WireReader::Fault::OptionalTag:
        throw EngineCallError(Kind::unexpectedOptionalTag);
      case WireReader::Fault::Boolean:
        throw EngineCallError(Kind::unexpectedEnumCase);
    }
    throw;
  }
}

std::string text(WireReader& in) { return platform::validUtf8(in.string()); }

std::optional<std::string> optionalText(WireReader& in) {
  if (!in.present()) return std::nullopt;
  return text(in);
}

engine::ClipKind clipKind(WireReader& in) {
  switch (static_cast<ffi::ClipKindTag>(in.i32())) {
    case ffi::ClipKindTag::Pose:
      return engine::ClipKind::Pose;
    case ffi::ClipKindTag::Move:
      return engine::ClipKind::Move;
  }
  throw EngineCallError(Kind::unexpectedEnumCase);
}

EngineCommand command(WireReader& in) {
  using C = EngineCommand;
  namespace e = engine;
  switch (static_cast<ffi::CommandTag>(in.i32())) {
    case ffi::CommandTag::ShowClip: {
      std::string edge = text(in);
      const e::ClipKind kind = clipKind(in);
      return C{e::ShowClip{std::move(edge), kind, in.f64()}};
    }
    case ffi::CommandTag::ShowStill:
      return C{e::ShowStill{text(in)}};
    case ffi::CommandTag::Preload:
      return C{e::Preload{text(in)}};
    case ffi::CommandTag::PlaySound:
      return C{e::PlaySound{text(in)}};
    case ffi::CommandTag::StopSounds:
      return C{e::StopSounds{in.boolean()}};
    case ffi::CommandTag::PoseEntered:
      return C{e::PoseEntered{text(in)}};
    case ffi::CommandTag::Interrupted:
      return C{e::Interrupted{text(in)}};
    case ffi::CommandTag::Spent: {
      std::string name = text(in);
      return C{e::Spent{std::move(name), in.boolean()}};
    }
    case ffi::CommandTag::Error: {
      std::string code = text(in);
      return C{e::Error{std::move(code), optionalText(in)}};
    }
  }
  throw EngineCallError(Kind::unexpectedEnumCase);
}

}  // namespace

std::vector<EngineCommand> readCommands(std::span<const std::uint8_t> bytes) {
  return decode(bytes, [](WireReader& in) {
    std::vector<EngineCommand> commands;
    for (std::size_t count = in.count(); count > 0; --count) commands.push_back(command(in));
    return commands;
  });
}

EngineState readState(std::span<const std::uint8_t> bytes) {
  return decode(bytes, [](WireReader& in) {
    EngineState state;
    state.now = in.u64();
    state.pose = optionalText(in);
    state.showing = optionalText(in);
    state.moving = in.boolean();
    state.shownAt = in.u64();
    state.length = in.u64();
    state.pendingMove = optionalText(in);
    if (in.present()) state.pendingAt = in.u64();
    state.pending = in.boolean();
    return state;
  });
}

EngineValue readValue(std::span<const std::uint8_t> bytes) {
  return decode(bytes, [](WireReader& in) -> EngineValue {
    switch (static_cast<ffi::ValueTag>(in.i32())) {
      case ffi::ValueTag::Bool:
        return in.boolean();
      case ffi::ValueTag::Number:
        return in.f64();
    }
    throw EngineCallError(Kind::unexpectedEnumCase);
  });
}

std::optional<std::uint64_t> readWake(std::span<const std::uint8_t> bytes) {
  return decode(bytes, [](WireReader& in) -> std::optional<std::uint64_t> {
    if (!in.present()) return std::nullopt;
    return in.u64();
  });
}

std::vector<std::string> readNames(std::span<const std::uint8_t> bytes) {
  return decode(bytes, [](WireReader& in) {
    std::vector<std::string> names;
    for (std::size_t count = in.count(); count > 0; --count) names.push_back(text(in));
    return names;
  });
}

LoadFailure readLoadFailure(std::span<const std::uint8_t> bytes) {
  return decode(bytes, [](WireReader& in) {
    if (static_cast<ffi::LoadFailureTag>(in.i32()) != ffi::LoadFailureTag::Refused) {
      throw EngineCallError(Kind::unexpectedEnumCase);
    }
    std::string code = text(in);
    return LoadFailure(std::move(code), text(in));
  });
}

}  // namespace tovix::player
