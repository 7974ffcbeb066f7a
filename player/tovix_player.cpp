#include "player/tovix_player.h"

#include <limits>
#include <utility>

#include "platform/executor.h"
#include "platform/overloaded.h"
#include "player/av_stage.h"
#include "player/file_cache.h"
#include "player/file_link.h"
#include "player/load_failure.h"
#include "player/tovix_engine.h"

namespace tovix::player {

std::string_view TovixPlayer::name(ClipKind kind) {
  switch (kind) {
    case ClipKind::pose: return "pose";
    case ClipKind::move: return "move";
    case ClipKind::still: return "still";
  }
  return "pose";
}

std::unique_ptr<TovixEngineProtocol> TovixPlayer::realEngine(std::string_view json) {
  return std::make_unique<TovixEngine>(json);
}

std::shared_ptr<TovixPlayer> TovixPlayer::make(std::string_view delivery, std::optional<bool> autoPlay, Parts parts) {
  auto player = std::make_shared<TovixPlayer>(Token{}, delivery, autoPlay, std::move(parts));
  player->wireSlots();
  return player;
}

std::shared_ptr<TovixPlayer> TovixPlayer::makeClipPlayer(const std::filesystem::path& clip,
                                                         std::optional<bool> autoPlay, Parts parts) {
  auto player = std::make_shared<TovixPlayer>(Token{}, clip, autoPlay, std::move(parts));
  player->wireSlots();
  return player;
}

std::shared_ptr<TovixPlayer> TovixPlayer::create(std::string_view delivery, std::optional<bool> autoPlay, Parts parts,
                                                 platform::Executor& main, GetDelivery getDelivery) {
  auto player = make(delivery, autoPlay, std::move(parts));
  player->getDelivery_ = std::move(getDelivery);
  main.post([weak = std::weak_ptr<TovixPlayer>(player)] {
    if (const auto self = weak.lock()) self->boot();
  });
  return player;
}

std::shared_ptr<TovixPlayer> TovixPlayer::createClipPlayer(const std::filesystem::path& clip,
                                                           std::optional<bool> autoPlay, Parts parts,
                                                           platform::Executor& main) {
  auto player = makeClipPlayer(clip, autoPlay, std::move(parts));
  main.post([weak = std::weak_ptr<TovixPlayer>(player)] {
    if (const auto self = weak.lock()) self->boot();
  });
  return player;
}

TovixPlayer::TovixPlayer(Token, std::string_view delivery, std::optional<bool> autoPlay, Parts parts)
    : parts_(std::move(parts)), avStage_(dynamic_cast<AVStage*>(parts_.stage.get())), json_(delivery) {
  try {
    engine_ = seededEngine();
    delivery_.emplace(json_, LinkTrust::delivered());
  } catch (const LoadFailure& failure) {
    engine_.reset();
    refusal_ = ErrorEvent{failure.code(), failure.detail()};
  } catch (const std::exception& failure) {
    engine_.reset();
    delivery_.reset();
    refusal_ = ErrorEvent{"unreadable", failure.what()};
  }
  autoPlay_ = autoPlay.value_or(delivery_ ? delivery_->autoPlay : true);
}

TovixPlayer::TovixPlayer(Token, const std::filesystem::path& clip, std::optional<bool> autoPlay, Parts parts)
    : parts_(std::move(parts)),
      avStage_(dynamic_cast<AVStage*>(parts_.stage.get())),
      clip_(clip),
      autoPlay_(autoPlay.value_or(true)) {}

std::unique_ptr<TovixEngineProtocol> TovixPlayer::seededEngine() const {
  auto engine = parts_.makeEngine(json_);
  if (engine && parts_.random) engine->seed(parts_.random() % std::numeric_limits<std::uint64_t>::max() + 1);
  return engine;
}

// Inputs.

void TovixPlayer::set(const std::string& name, bool value, bool instant) {
  call(BeforeStart::replay, [name, value, instant](TovixEngineProtocol& engine, std::uint64_t now) {
    return engine.setBool(name, value, instant, now);
  });
}

void TovixPlayer::set(const std::string& name, double value, bool instant) {
  call(BeforeStart::replay, [name, value, instant](TovixEngineProtocol& engine, std::uint64_t now) {
    return engine.setNumber(name, value, instant, now);
  });
}

void TovixPlayer::set(const std::string& name, int value, bool instant) { set(name, double(value), instant); }

void TovixPlayer::fire(const std::string& name, bool instant) {
  call(BeforeStart::replay, [name, instant](TovixEngineProtocol& engine, std::uint64_t now) {
    return engine.fire(name, instant, now);
  });
}

void TovixPlayer::click() {
  call(BeforeStart::replay, [](TovixEngineProtocol& engine, std::uint64_t now) { return engine.click(now); });
}

void TovixPlayer::hover(bool on) {
  call(BeforeStart::replay, [on](TovixEngineProtocol& engine, std::uint64_t now) { return engine.hover(on, now); });
}

void TovixPlayer::Preview::showPose(const std::string& pose) const {
  player_.call(BeforeStart::defer, [pose](TovixEngineProtocol& engine, std::uint64_t now) {
    return engine.previewShowPose(pose, now);
  });
}

void TovixPlayer::Preview::playMove(const std::string& edge) const {
  player_.call(BeforeStart::defer, [edge](TovixEngineProtocol& engine, std::uint64_t now) {
    return engine.previewPlayMove(edge, now);
  });
}

void TovixPlayer::call(BeforeStart beforeStart, EngineCall engineCall) {
  sequence_.check();
  if (destroyed_ || !engine_) return;
  if (started_) {
    if (paused()) {
      held_.push_back(std::move(engineCall));
    } else {
      send(std::move(engineCall));
    }
    return;
  }
  if (beforeStart == BeforeStart::defer) {
    afterStart_.push_back(std::move(engineCall));
    return;
  }
  beforeStart_.push_back(engineCall);
  send(std::move(engineCall));
  if (booted_) showPoster();
}

// The command loop.

std::uint64_t TovixPlayer::engineNow() const { return clock_.engineMilliseconds(parts_.host.uptime()); }

void TovixPlayer::send(EngineCall engineCall) {
  sequence_.check();
  queue_.push_back(std::move(engineCall));
  if (draining_) return;
  draining_ = true;
  while (engine_ && !queue_.empty()) {
    const EngineCall next = std::move(queue_.front());
    queue_.erase(queue_.begin());
    for (const EngineCommand& command : next(*engine_, engineNow())) execute(command);
  }
  draining_ = false;
  prepareNext();
  scheduleWake();
}

void TovixPlayer::execute(const EngineCommand& command) {
  if (destroyed_) return;
  std::visit(platform::Overloaded{
                 [this](const engine::ShowClip& c) { show(c.edge, c.kind == engine::ClipKind::Move, c.rate, false); },
                 [this](const engine::ShowStill& c) { showStill(c.pose, false); },
                 [this](const engine::Preload& c) { preload(c.edge); },
                 [this](const engine::PlaySound& c) { playSound(c.edge); },
                 [this](const engine::StopSounds& c) { stopSounds(c.only_looping); },
                 [this](const engine::PoseEntered& c) { emit(PoseEvent{c.pose}); },
                 [](const engine::Interrupted&) {},
                 [this](const engine::Spent& c) { emit(ReactionDoneEvent{c.name, c.used}); },
                 [this](const engine::Error& c) {
                   if (c.code == "clip_timeout") {
                     for (std::size_t index = 0; index < shows_.size(); ++index) {
                       if (index == visible_ || !shows_[index]) continue;
                       failed_.insert(shows_[index]->edge);
                       shows_[index].reset();
                     }
                   }
                   emit(ErrorEvent{c.code, c.detail});
                 },
             },
             command.value);
}

void TovixPlayer::emit(const Event& event) {
  if (onEvent) onEvent(event);
}

void TovixPlayer::scheduleWake() {
  if (wake_) std::exchange(wake_, std::nullopt)->cancel();
  if (!started_ || paused() || destroyed_ || !engine_) return;
  const auto due = engine_->nextWake();
  if (!due) return;
  const double delay = PlayClock::wakeDelay(*due, clock_.reading(parts_.host.uptime()));
  wake_.emplace(parts_.host.after(delay, weakly([](TovixPlayer& player) {
    player.wake_.reset();
    player.send([](TovixEngineProtocol& engine, std::uint64_t now) { return engine.advance(now); });
  })));
}

// Life of the player.

void TovixPlayer::boot() {
  sequence_.check();
  if (booted_ || destroyed_) return;
  booted_ = true;
  if (clip_) {
    bootClip();
    return;
  }
  if (refusal_) {
    emit(*refusal_);
    return;
  }
  scheduleRefresh();
  showPoster();
}

void TovixPlayer::bootClip() {
  const std::filesystem::path clip = *clip_;
  const std::string link = fileLink(clip).value_or(clip.string());
  parts_.loader->clipFile(MediaRequest{.url = link, .key = "clip"},
                          weakly([clip, link](TovixPlayer& player, std::optional<ClipFile> answer) {
                            player.clip_.reset();
                            if (!answer) {
                              player.emit(ErrorEvent{"clip_failed", "cannot read the length of " + link});
                              return;
                            }
                            player.json_ = Delivery::clip(clip, answer->seconds, answer->voiced);
                            try {
                              player.engine_ = player.seededEngine();
                              player.delivery_.emplace(player.json_, LinkTrust::madeHere(clip.parent_path()));
                            } catch (const std::exception&) {
                              // A document of our own that does not load just leaves the player without it.
                            }
                            player.showPoster();
                          }));
}

void TovixPlayer::settleFirstFrame() {
  firstFrameReady_ = true;
  if (autoPlay_ && !started_) start();
}

void TovixPlayer::showPoster() {
  if (started_ || destroyed_) return;
  firstFrameReady_ = false;
  std::unique_ptr<TovixEngineProtocol> poster;
  try {
    poster = parts_.makeEngine(json_);
  } catch (const std::exception&) {
  }
  if (!poster) {
    settleFirstFrame();
    return;
  }
  for (const EngineCall& engineCall : beforeStart_) engineCall(*poster, 0);
  for (const EngineCommand& command : poster->start(0)) {
    if (const auto* clip = std::get_if<engine::ShowClip>(&command.value)) {
      show(clip->edge, clip->kind == engine::ClipKind::Move, clip->rate, true);
      return;
    }
    if (const auto* still = std::get_if<engine::ShowStill>(&command.value)) {
      showStill(still->pose, true);
      return;
    }
  }
  settleFirstFrame();
}

void TovixPlayer::start() {
  started_ = true;
  appPaused_ = false;
  clock_.run(parts_.host.uptime());
  send([](TovixEngineProtocol& engine, std::uint64_t now) { return engine.start(now); });
  for (EngineCall& engineCall : std::exchange(afterStart_, {})) send(std::move(engineCall));
  scheduleRefresh();
  applyPause();
}

void TovixPlayer::applyPause() {
  if (!started_ || destroyed_) return;
  const bool wanted = paused();
  if (wanted == stopped_) return;
  stopped_ = wanted;
  const double uptime = parts_.host.uptime();
  if (!wanted) {
    clock_.run(uptime);
    if (visible_ && shows_[*visible_] && !shows_[*visible_]->ended) slot(*visible_).play(shows_[*visible_]->rate);
    parts_.sounds->resume();
    for (EngineCall& engineCall : std::exchange(held_, {})) send(std::move(engineCall));
    scheduleWake();
    return;
  }
  clock_.stop(uptime);
  if (wake_) std::exchange(wake_, std::nullopt)->cancel();
  if (visible_) slot(*visible_).pause();
  parts_.sounds->pause();
}

void TovixPlayer::play() {
  sequence_.check();
  if (clip_) {
    if (!destroyed_) autoPlay_ = true;
    return;
  }
  if (destroyed_ || !engine_) return;
  if (started_) {
    appPaused_ = false;
    applyPause();
    return;
  }
  autoPlay_ = true;
  if (booted_ && firstFrameReady_) start();
}

void TovixPlayer::pause() {
  sequence_.check();
  if (destroyed_) return;
  if (started_) {
    appPaused_ = true;
    applyPause();
  } else {
    autoPlay_ = false;
  }
}

void TovixPlayer::reset() {
  sequence_.check();
  if (destroyed_ || !engine_) return;
  if (started_) {
    call(BeforeStart::replay, [](TovixEngineProtocol& engine, std::uint64_t now) { return engine.reset(now); });
    return;
  }
  try {
    engine_ = seededEngine();
  } catch (const std::exception&) {
    engine_.reset();
  }
  beforeStart_.clear();
  if (booted_) showPoster();
}

TovixPlayer::Position TovixPlayer::position() const {
  sequence_.check();
  if (visible_ && shows_[*visible_]) {
    return Position{shows_[*visible_]->edge, parts_.stage->slots()[*visible_]->clipTime()};
  }
  if (still_) return Position{still_->edge, 0};
  return Position{};
}

void TovixPlayer::destroy() {
  sequence_.check();
  if (destroyed_) return;
  destroyed_ = true;
  current_ = ++token_;
  pendingSounds_.clear();
  if (wake_) std::exchange(wake_, std::nullopt)->cancel();
  if (refreshTimer_) std::exchange(refreshTimer_, std::nullopt)->cancel();
  parts_.sounds->stop(false);
  parts_.stage->unload();
  if (auto* cache = dynamic_cast<FileCache*>(parts_.loader.get())) cache->clear();
  engine_.reset();
  onEvent = nullptr;
}

}  // namespace tovix::player
