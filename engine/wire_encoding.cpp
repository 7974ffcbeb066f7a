#include "engine/wire_encoding.h"

#include "engine/tovix_player_ffi_interface.h"
#include "engine/wire_reader.h"
#include "engine/wire_writer.h"

namespace tovix::engine {

namespace {

using ffi::CommandTag;

void tag(WireWriter& out, auto tag) { out.i32(static_cast<std::int32_t>(tag)); }

void optional_string(WireWriter& out, const std::optional<std::string>& text) {
  out.present(text.has_value());
  if (text) out.string(*text);
}

struct EncodeCommand {
  WireWriter& out;

  void operator()(const ShowClip& c) const {
    tag(out, CommandTag::ShowClip);
    out.string(c.edge);
    tag(out, c.kind == ClipKind::Pose ? ffi::ClipKindTag::Pose : ffi::ClipKindTag::Move);
    out.f64(c.rate);
  }
  void operator()(const ShowStill& c) const { named(CommandTag::ShowStill, c.pose); }
  void operator()(const Preload& c) const { named(CommandTag::Preload, c.edge); }
  void operator()(const PlaySound& c) const { named(CommandTag::PlaySound, c.edge); }
  void operator()(const StopSounds& c) const {
    tag(out, CommandTag::StopSounds);
    out.boolean(c.only_looping);
  }
  void operator()(const PoseEntered& c) const { named(CommandTag::PoseEntered, c.pose); }
  void operator()(const Interrupted& c) const { named(CommandTag::Interrupted, c.edge); }
  void operator()(const Spent& c) const {
    named(CommandTag::Spent, c.name);
    out.boolean(c.used);
  }
  void operator()(const Error& c) const {
    named(CommandTag::Error, c.code);
    optional_string(out, c.detail);
  }

  void named(CommandTag command, const std::string& name) const {
    tag(out, command);
    out.string(name);
  }
};

}  // namespace

std::vector<std::uint8_t> encode_commands(const std::vector<Command>& commands) {
  WireWriter out;
  out.count(commands.size());
  for (const Command& command : commands) std::visit(EncodeCommand{out}, command);
  return out.take();
}

std::vector<std::uint8_t> encode_snapshot(const Snapshot& snapshot) {
  WireWriter out;
  out.u64(snapshot.now);
  optional_string(out, snapshot.pose);
  optional_string(out, snapshot.showing);
  out.boolean(snapshot.moving);
  out.u64(snapshot.shown_at);
  out.u64(snapshot.length);
  optional_string(out, snapshot.pending_move);
  out.present(false);  // pendingAt is always absent
  out.boolean(snapshot.pending);
  return out.take();
}

std::vector<std::uint8_t> encode_value(const Value& value) {
  WireWriter out;
  if (value.is_number()) {
    tag(out, ffi::ValueTag::Number);
    out.f64(value.numeric());
  } else {
    tag(out, ffi::ValueTag::Bool);
    out.boolean(value.truthy());
  }
  return out.take();
}

std::vector<std::uint8_t> encode_refusal(const Refusal& refusal) {
  WireWriter out;
  tag(out, ffi::LoadFailureTag::Refused);
  out.string(refusal.code);
  out.string(refusal.detail);
  return out.take();
}

std::vector<std::uint8_t> encode_wake(std::optional<std::uint64_t> wake) {
  WireWriter out;
  out.present(wake.has_value());
  if (wake) out.u64(*wake);
  return out.take();
}

std::vector<std::uint8_t> encode_names(const std::vector<std::string>& names) {
  WireWriter out;
  out.count(names.size());
  for (const std::string& name : names) out.string(name);
  return out.take();
}

std::vector<std::uint8_t> encode_rolls(std::span<const double> rolls) {
  WireWriter out;
  out.count(rolls.size());
  for (const double roll : rolls) out.f64(roll);
  return out.take();
}

std::optional<std::vector<double>> decode_rolls(std::span<const std::uint8_t> bytes) {
  try {
    WireReader in(bytes);
    const std::size_t count = in.count();
    std::vector<double> rolls;
    for (std::size_t i = 0; i < count; ++i) rolls.push_back(in.f64());
    if (!in.at_end()) return std::nullopt;
    return rolls;
  } catch (const WireReader::Failure&) {
    return std::nullopt;
  }
}

}  // namespace tovix::engine
