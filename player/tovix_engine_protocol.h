#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/engine_command.h"

namespace tovix::player {

// The operations of an animation engine as the player drives it. Every
// operation that takes `now` (play-clock milliseconds) first lets the engine
// act on what fell due and returns the commands it produced, in order.
class TovixEngineProtocol {
 public:
  virtual ~TovixEngineProtocol() = default;

  virtual std::vector<EngineCommand> advance(std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> click(std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> clipEnded(std::string_view edge, std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> clipFailed(std::string_view edge, std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> clipShown(std::string_view edge, std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> fire(std::string_view name, bool instant, std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> hover(bool on, std::uint64_t now) = 0;
  virtual void markPlayable(std::string_view edge) = 0;
  virtual void markUnplayable(std::string_view edge) = 0;
  virtual std::optional<std::uint64_t> nextWake() = 0;
  virtual std::vector<std::string> pendingFires() = 0;
  virtual std::vector<EngineCommand> previewPlayMove(std::string_view edge, std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> previewShowPose(std::string_view pose, std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> reset(std::uint64_t now) = 0;
  virtual void seed(std::uint64_t seed) = 0;
  virtual std::vector<EngineCommand> setBool(std::string_view name, bool value, bool instant,
                                             std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> setNumber(std::string_view name, double value, bool instant,
                                               std::uint64_t now) = 0;
  virtual std::vector<EngineCommand> start(std::uint64_t now) = 0;
  virtual EngineState state() = 0;
  virtual void useRolls(const std::vector<double>& rolls) = 0;
  virtual EngineValue value(std::string_view name) = 0;
};

}  // namespace tovix::player
