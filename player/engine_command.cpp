#include "player/engine_command.h"

namespace tovix::player {
namespace {

void combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
void combine(std::size_t& seed, const T& value) {
  combine(seed, std::hash<T>{}(value));
}

struct HashFields {
  std::size_t& seed;
  void operator()(const engine::ShowClip& c) const {
    combine(seed, c.edge);
    combine(seed, c.kind);
    combine(seed, c.rate);
  }
  void operator()(const engine::ShowStill& c) const { combine(seed, c.pose); }
  void operator()(const engine::Preload& c) const { combine(seed, c.edge); }
  void operator()(const engine::PlaySound& c) const { combine(seed, c.edge); }
  void operator()(const engine::StopSounds& c) const { combine(seed, c.only_looping); }
  void operator()(const engine::PoseEntered& c) const { combine(seed, c.pose); }
  void operator()(const engine::Interrupted& c) const { combine(seed, c.edge); }
  void operator()(const engine::Spent& c) const {
    combine(seed, c.name);
    combine(seed, c.used);
  }
  void operator()(const engine::Error& c) const {
    combine(seed, c.code);
    combine(seed, c.detail);
  }
};

}  // namespace
}  // namespace tovix::player

std::size_t std::hash<tovix::player::EngineCommand>::operator()(
    const tovix::player::EngineCommand& command) const noexcept {
  std::size_t seed = command.value.index();
  std::visit(tovix::player::HashFields{seed}, command.value);
  return seed;
}
