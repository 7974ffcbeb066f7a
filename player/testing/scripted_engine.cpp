#include "player/testing/scripted_engine.h"

#include "player/load_failure.h"

namespace tovix::player::testing {

std::function<std::unique_ptr<TovixEngineProtocol>(std::string_view)> ScriptedEngine::maker(
    std::shared_ptr<EngineScript> script) {
  return [script](std::string_view) -> std::unique_ptr<TovixEngineProtocol> {
    if (script->refuse) throw LoadFailure("bad_graph", *script->refuse);
    return std::make_unique<ScriptedEngine>(script, ++script->made);
  };
}

std::vector<EngineCommand> ScriptedEngine::clipEnded(std::string_view edge, std::uint64_t now) {
  return reply("clipEnded", std::string(edge), now);
}

std::vector<EngineCommand> ScriptedEngine::clipFailed(std::string_view edge, std::uint64_t now) {
  return reply("clipFailed", std::string(edge), now);
}

std::vector<EngineCommand> ScriptedEngine::clipShown(std::string_view edge, std::uint64_t now) {
  return reply("clipShown", std::string(edge), now);
}

std::vector<EngineCommand> ScriptedEngine::fire(std::string_view name, bool instant, std::uint64_t now) {
  return reply("fire", std::string(name) + (instant ? "!" : ""), now);
}

std::vector<EngineCommand> ScriptedEngine::hover(bool on, std::uint64_t now) {
  return reply("hover", on ? "on" : "off", now);
}

void ScriptedEngine::markPlayable(std::string_view edge) { note("markPlayable " + std::string(edge)); }

void ScriptedEngine::markUnplayable(std::string_view edge) { note("markUnplayable " + std::string(edge)); }

std::vector<EngineCommand> ScriptedEngine::previewPlayMove(std::string_view edge, std::uint64_t now) {
  return reply("previewPlayMove", std::string(edge), now);
}

std::vector<EngineCommand> ScriptedEngine::previewShowPose(std::string_view pose, std::uint64_t now) {
  return reply("previewShowPose", std::string(pose), now);
}

void ScriptedEngine::seed(std::uint64_t seed) { note("seed " + std::to_string(seed)); }

std::vector<EngineCommand> ScriptedEngine::setBool(std::string_view name, bool value, bool instant,
                                                   std::uint64_t now) {
  return reply("setBool", std::string(name) + "=" + (value ? "true" : "false") + (instant ? "!" : ""), now);
}

std::vector<EngineCommand> ScriptedEngine::setNumber(std::string_view name, double value, bool instant,
                                                     std::uint64_t now) {
  return reply("setNumber", std::string(name) + "=" + std::to_string(value) + (instant ? "!" : ""), now);
}

std::vector<EngineCommand> ScriptedEngine::reply(const std::string& operation, const std::string& argument,
                                                 std::uint64_t now) {
  note(operation + (argument.empty() ? "" : " " + argument) + " @" + std::to_string(now));
  const auto specific = script_->replies.find(operation + " " + argument);
  if (specific != script_->replies.end()) return specific->second;
  const auto general = script_->replies.find(operation);
  return general == script_->replies.end() ? std::vector<EngineCommand>{} : general->second;
}

void ScriptedEngine::note(const std::string& entry) {
  script_->log.push_back(std::to_string(number_) + " " + entry);
}

}  // namespace tovix::player::testing
