#include "engine/testing/command_text.h"

#include <array>
#include <charconv>

namespace tovix::engine::testing {

namespace {

std::string number(double value) {
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

struct Describe {
  std::string operator()(const ShowClip& c) const {
    return "showClip " + c.edge + (c.kind == ClipKind::Pose ? " pose " : " move ") + number(c.rate);
  }
  std::string operator()(const ShowStill& c) const { return "showStill " + c.pose; }
  std::string operator()(const Preload& c) const { return "preload " + c.edge; }
  std::string operator()(const PlaySound& c) const { return "playSound " + c.edge; }
  std::string operator()(const StopSounds& c) const { return c.only_looping ? "stopSounds looping" : "stopSounds all"; }
  std::string operator()(const PoseEntered& c) const { return "poseEntered " + c.pose; }
  std::string operator()(const Interrupted& c) const { return "interrupted " + c.edge; }
  std::string operator()(const Spent& c) const { return "spent " + c.name + (c.used ? " used" : " unused"); }
  std::string operator()(const Error& c) const { return "error " + c.code + " " + c.detail.value_or(""); }
};

std::string join(const std::vector<Command>& commands, bool with_preloads) {
  std::string out;
  for (const Command& command : commands) {
    if (!with_preloads && std::holds_alternative<Preload>(command)) continue;
    if (!out.empty()) out += " | ";
    out += std::visit(Describe{}, command);
  }
  return out;
}

}  // namespace

std::string text(const std::vector<Command>& commands) { return join(commands, true); }
std::string shown(const std::vector<Command>& commands) { return join(commands, false); }

}  // namespace tovix::engine::testing
