#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/manual_loop.h"
#include "player/testing/fake_media_loader.h"
#include "player/testing/fake_stage.h"
#include "player/testing/scripted_engine.h"
#include "player/tovix_player.h"

namespace tovix::player::testing {

using nlohmann::json;

inline EngineCommand showClip(const std::string& edge, engine::ClipKind kind = engine::ClipKind::Pose,
                              double rate = 1) {
  return {engine::ShowClip{edge, kind, rate}};
}
inline EngineCommand moveClip(const std::string& edge, double rate = 1) {
  return showClip(edge, engine::ClipKind::Move, rate);
}
inline EngineCommand command(engine::Command value) { return {std::move(value)}; }

inline std::string isoDate(double seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// The mascot most tests play: a loop "idle" on pose "rest" (with a 512-pixel
// variant), a voiced move "wave" from "rest" to "rest" with movement and a
// sound, a looping sound on "hum", and a still for pose "rest".
inline json mascotDocument(const std::string& host = "https://cdn.example.com") {
  const json edges = json::array({
      {{"id", "idle"},
       {"source", "rest"},
       {"target", "rest"},
       {"isLoop", true},
       {"duration", 1},
       {"videos", {{"av1", host + "/idle"}, {"variants", {{"512", {{"av1", host + "/idle512"}}}}}}}},
      {{"id", "wave"},
       {"source", "rest"},
       {"target", "rest"},
       {"duration", 2},
       {"hasAudio", true},
       {"movement", {{"jump", true}}},
       {"videos", {{"av1", host + "/wave"}}},
       {"sound", {{"url", host + "/wave.ogg"}, {"volume", 0.5}}}},
      {{"id", "hum"},
       {"source", "rest"},
       {"target", "rest"},
       {"videos", {{"av1", host + "/hum"}}},
       {"sound", {{"url", host + "/hum.ogg"}, {"loop", true}}}},
      {{"id", "away"},
       {"source", "sleep"},
       {"target", "sleep"},
       {"isLoop", true},
       {"videos", {{"av1", host + "/away"}}}},
      {{"id", "bare"}},
  });
  const json nodes =
      json::array({{{"id", "rest"}, {"transparentThumbnailUrl", host + "/rest.png"}}, {{"id", "blank"}}});
  return {{"deliverySchemaVersion", 1},
          {"playerContract", 1},
          {"requires", json::array()},
          {"release", {{"id", "r1"}}},
          {"runtimeGraph", {{"initialNode", "rest"}, {"nodes", nodes}, {"edges", edges}}}};
}

// A player of fakes on a manual loop.
struct PlayerRig {
  platform::ManualLoop loop;
  std::shared_ptr<EngineScript> script = std::make_shared<EngineScript>();
  std::shared_ptr<FakeStage> stage = std::make_shared<FakeStage>();
  std::shared_ptr<FakeMediaLoader> loader = std::make_shared<FakeMediaLoader>();
  std::shared_ptr<RecordingSoundOutput> sounds = std::make_shared<RecordingSoundOutput>();
  // Delays asked of the host's wall-clock timer, in seconds from now.
  std::vector<double> refreshDelays;
  std::vector<TovixPlayer::Event> events;
  std::shared_ptr<TovixPlayer> player;

  TovixPlayer::Parts parts() {
    PlayerHost host = PlayerHost::real(loop, loop.clock());
    host.at = [this, real = host.at](platform::Date date, PlayerHost::Action action) {
      refreshDelays.push_back(date - loop.clock().now());
      return real(date, std::move(action));
    };
    return {stage, loader, sounds, host, nullptr, ScriptedEngine::maker(script)};
  }

  void make(const json& document = mascotDocument(), std::optional<bool> autoPlay = true) {
    player = TovixPlayer::make(document.dump(), autoPlay, parts());
    player->onEvent = [this](const TovixPlayer::Event& event) { events.push_back(event); };
  }

  // Started with "idle" visible in slot 0 and playing.
  void startOnIdle() {
    script->replies["start"] = {showClip("idle")};
    make();
    player->boot();
    loader->answerFile("idle", "/media/idle.mp4");
    stage->slot0.answerLoad(true);
    stage->log.clear();
    script->log.clear();
    events.clear();
  }

  std::vector<std::string> engineLog(int engine = 1) const {
    std::vector<std::string> entries;
    const std::string prefix = std::to_string(engine) + " ";
    for (const auto& entry : script->log) {
      if (entry.starts_with(prefix)) entries.push_back(entry.substr(prefix.size()));
    }
    return entries;
  }
};

}  // namespace tovix::player::testing
