#pragma once

#include <cstdint>
#include <string_view>

#include "player/tovix_engine_protocol.h"

namespace tovix::player {

// The host's engine object: marshals every operation through the engine's
// plain-function boundary. Only the constructor fails, with LoadFailure; any
// other failure of the boundary is a programming error and stops the process.
class TovixEngine : public TovixEngineProtocol {
 public:
  struct RawHandle {
    std::uint64_t value = 0;
  };
  struct NoHandle {};

  // Loads and validates the delivery document; throws LoadFailure when the
  // engine refuses it.
  explicit TovixEngine(std::string_view delivery);
  // Adopts a reference the caller owns.
  explicit TovixEngine(RawHandle handle) noexcept : handle_(handle.value) {}
  // An instance without an engine, for subclasses that stand in for one.
  explicit TovixEngine(NoHandle) noexcept {}
  ~TovixEngine() override;
  TovixEngine(const TovixEngine&) = delete;
  TovixEngine& operator=(const TovixEngine&) = delete;

  // A new reference to the engine object, consumed by the next call.
  virtual std::uint64_t cloneHandle();

  std::vector<EngineCommand> advance(std::uint64_t now) override;
  std::vector<EngineCommand> click(std::uint64_t now) override;
  std::vector<EngineCommand> clipEnded(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> clipFailed(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> clipShown(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> fire(std::string_view name, bool instant, std::uint64_t now) override;
  std::vector<EngineCommand> hover(bool on, std::uint64_t now) override;
  void markPlayable(std::string_view edge) override;
  void markUnplayable(std::string_view edge) override;
  std::optional<std::uint64_t> nextWake() override;
  std::vector<std::string> pendingFires() override;
  std::vector<EngineCommand> previewPlayMove(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> previewShowPose(std::string_view pose, std::uint64_t now) override;
  std::vector<EngineCommand> reset(std::uint64_t now) override;
  void seed(std::uint64_t seed) override;
  std::vector<EngineCommand> setBool(std::string_view name, bool value, bool instant, std::uint64_t now) override;
  std::vector<EngineCommand> setNumber(std::string_view name, double value, bool instant,
                                       std::uint64_t now) override;
  std::vector<EngineCommand> start(std::uint64_t now) override;
  EngineState state() override;
  void useRolls(const std::vector<double>& rolls) override;
  EngineValue value(std::string_view name) override;

 private:
  template <class Read, class Function, class... Args>
  auto call(Read read, Function function, const Args&... args);
  template <class Function, class... Args>
  void callVoid(Function function, const Args&... args);

  std::uint64_t handle_ = 0;
};

}  // namespace tovix::player
