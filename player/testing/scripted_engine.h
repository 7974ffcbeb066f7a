#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/tovix_engine_protocol.h"

namespace tovix::player::testing {

// What every engine made by one maker shares: the test's replies and one log.
struct EngineScript {
  // Replies by "<operation> <argument>" first, then by "<operation>"; given
  // every time the operation runs.
  std::map<std::string, std::vector<EngineCommand>> replies;
  std::optional<std::uint64_t> wake;
  EngineState state;
  // Engines made: 1 is the first. Entries read "<engine> <operation>[ <argument>] @<now>".
  int made = 0;
  std::vector<std::string> log;
  // When set, making an engine throws LoadFailure("bad_graph", refuse).
  std::optional<std::string> refuse;
};

// An engine that answers from a shared script and logs every call.
class ScriptedEngine final : public TovixEngineProtocol {
 public:
  ScriptedEngine(std::shared_ptr<EngineScript> script, int number) : script_(std::move(script)), number_(number) {}

  // A maker for TovixPlayer::Parts.
  static std::function<std::unique_ptr<TovixEngineProtocol>(std::string_view)> maker(
      std::shared_ptr<EngineScript> script);

  std::vector<EngineCommand> advance(std::uint64_t now) override { return reply("advance", "", now); }
  std::vector<EngineCommand> click(std::uint64_t now) override { return reply("click", "", now); }
  std::vector<EngineCommand> clipEnded(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> clipFailed(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> clipShown(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> fire(std::string_view name, bool instant, std::uint64_t now) override;
  std::vector<EngineCommand> hover(bool on, std::uint64_t now) override;
  void markPlayable(std::string_view edge) override;
  void markUnplayable(std::string_view edge) override;
  std::optional<std::uint64_t> nextWake() override { return script_->wake; }
  std::vector<std::string> pendingFires() override { return {}; }
  std::vector<EngineCommand> previewPlayMove(std::string_view edge, std::uint64_t now) override;
  std::vector<EngineCommand> previewShowPose(std::string_view pose, std::uint64_t now) override;
  std::vector<EngineCommand> reset(std::uint64_t now) override { return reply("reset", "", now); }
  void seed(std::uint64_t seed) override;
  std::vector<EngineCommand> setBool(std::string_view name, bool value, bool instant, std::uint64_t now) override;
  std::vector<EngineCommand> setNumber(std::string_view name, double value, bool instant, std::uint64_t now) override;
  std::vector<EngineCommand> start(std::uint64_t now) override { return reply("start", "", now); }
  EngineState state() override { return script_->state; }
  void useRolls(const std::vector<double>&) override {}
  EngineValue value(std::string_view) override { return false; }

 private:
  std::vector<EngineCommand> reply(const std::string& operation, const std::string& argument, std::uint64_t now);
  void note(const std::string& entry);

  std::shared_ptr<EngineScript> script_;
  int number_;
};

}  // namespace tovix::player::testing
