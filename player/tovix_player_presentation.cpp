// How the player puts clips and stills on the stage's two slots without a gap.
#include <utility>

#include "player/av_stage.h"
#include "player/tovix_player.h"

namespace tovix::player {

void TovixPlayer::wireSlots() {
  for (std::size_t index = 0; index < shows_.size(); ++index) {
    slot(index).setOnEnd(weakly([index](TovixPlayer& player) { player.slotEnded(index); }));
    slot(index).setOnFail(weakly([index](TovixPlayer& player) {
      const auto& showing = player.shows_[index];
      if (player.visible_ == index && showing && showing->token == player.current_ && !showing->ended &&
          !showing->poster) {
        player.clipFailed(*showing, index);
      }
    }));
  }
}

void TovixPlayer::emptyHiddenSlots() {
  for (std::size_t index = 0; index < shows_.size(); ++index) {
    if (index != visible_) shows_[index].reset();
  }
}

void TovixPlayer::show(const std::string& edge, bool move, double rate, bool poster) {
  Showing showing{.edge = edge, .move = move, .rate = rate, .token = ++token_, .poster = poster};
  current_ = token_;
  const auto file = fileFor(edge);
  const std::optional<std::string> key = file ? std::optional(file->key) : std::nullopt;

  if (visible_ && shows_[*visible_] && shows_[*visible_]->edge == edge) {
    const Showing& onScreen = *shows_[*visible_];
    if (onScreen.poster || (!onScreen.move && !move && onScreen.key == key)) {
      emptyHiddenSlots();
      if (poster) {
        settleFirstFrame();
        return;
      }
      showing.key = onScreen.key;
      shows_[*visible_] = showing;
      VideoSlot& reused = slot(*visible_);
      reused.setMuted(!voiceOn(edge));
      reused.restart(rate);
      if (paused()) reused.pause();
      announce(showing);
      reportShown(showing);
      return;
    }
  }

  const std::size_t target = otherSlot();
  showing.key = key;
  shows_[target] = showing;
  if (!file) {
    clipFailed(showing, target);
    return;
  }
  parts_.loader->file(MediaRequest{.url = file->url, .key = file->key},
                      weakly([showing, target](TovixPlayer& player, std::optional<std::filesystem::path> local) {
                        if (player.current_ != showing.token) return;
                        if (!local) {
                          player.clipFailed(showing, target);
                          return;
                        }
                        player.slot(target).load(*local, player.weakly([showing, target](TovixPlayer& p, bool ok) {
                          if (p.current_ != showing.token) return;
                          if (ok) {
                            p.swap(target, showing);
                          } else {
                            p.clipFailed(showing, target);
                          }
                        }));
                      }));
}

void TovixPlayer::swap(std::size_t index, const Showing& showing) {
  if (avStage_) {
    for (std::size_t other = 0; other < shows_.size(); ++other) {
      avStage_->clipSlot(other).layer().setHidden(other != index);
    }
    avStage_->stillLayer().setHidden(true);
    avStage_->stillLayer().setContents({});
  }
  if (visible_ && *visible_ != index) {
    slot(*visible_).pause();
    shows_[*visible_].reset();
  }
  visible_ = index;
  still_.reset();
  VideoSlot& shown = slot(index);
  shown.setMuted(!voiceOn(showing.edge));
  if (showing.poster) {
    settleFirstFrame();
    return;
  }
  if (!paused()) shown.play(showing.rate);
  announce(showing);
  reportShown(showing);
}

void TovixPlayer::announce(const Showing& showing) {
  emit(ClipEvent{showing.edge, showing.move ? ClipKind::move : ClipKind::pose, showing.rate});
  if (!showing.move || !delivery_) return;
  const auto edge = delivery_->edges.find(showing.edge);
  if (edge == delivery_->edges.end() || !edge->second.movement) return;
  emit(MovementEvent{showing.edge, *edge->second.movement, showing.rate, edge->second.duration / showing.rate});
}

void TovixPlayer::reportShown(const Showing& showing) {
  send([weak = weak_from_this(), edge = showing.edge, token = showing.token](TovixEngineProtocol& engine,
                                                                              std::uint64_t now) {
    const auto self = weak.lock();
    if (!self || self->current_ != token) return std::vector<EngineCommand>{};
    return engine.clipShown(edge, now);
  });
}

void TovixPlayer::clipFailed(const Showing& showing, std::size_t index) {
  if (index != visible_ && shows_[index] && shows_[index]->token == showing.token) shows_[index].reset();
  if (showing.poster) {
    settleFirstFrame();
    return;
  }
  failed_.insert(showing.edge);
  send([edge = showing.edge](TovixEngineProtocol& engine, std::uint64_t now) { return engine.clipFailed(edge, now); });
}

void TovixPlayer::slotEnded(std::size_t index) {
  auto& showing = shows_[index];
  if (visible_ != index || !showing || showing->token != current_ || showing->poster || showing->ended) return;
  showing->ended = true;
  send([edge = showing->edge](TovixEngineProtocol& engine, std::uint64_t now) { return engine.clipEnded(edge, now); });
}

void TovixPlayer::showStill(const std::string& pose, bool poster) {
  Showing showing{.edge = "still:" + pose, .rate = 1, .token = ++token_, .poster = poster};
  current_ = token_;
  emptyHiddenSlots();
  const auto link = delivery_ ? delivery_->stills.find(pose) : decltype(delivery_->stills.end()){};
  if (!delivery_ || link == delivery_->stills.end()) {
    presentStill(nullptr, showing);
    return;
  }
  parts_.loader->image(MediaRequest{.url = link->second, .key = showing.edge},
                       weakly([showing](TovixPlayer& player, std::shared_ptr<const StillPicture> picture) {
                         if (player.current_ == showing.token) player.presentStill(std::move(picture), showing);
                       }));
}

void TovixPlayer::presentStill(std::shared_ptr<const StillPicture> picture, const Showing& showing) {
  if (avStage_) {
    for (std::size_t index = 0; index < shows_.size(); ++index) avStage_->clipSlot(index).layer().setHidden(true);
    RgbaImage image;
    if (picture) image = RgbaImage{picture->width, picture->height, picture->premultipliedRgba};
    avStage_->stillLayer().setContents(std::move(image));
    avStage_->stillLayer().setHidden(!picture);
  }
  if (visible_) {
    slot(*visible_).pause();
    shows_[*visible_].reset();
  }
  visible_.reset();
  still_ = showing;
  if (showing.poster) {
    settleFirstFrame();
    return;
  }
  emit(ClipEvent{showing.edge, ClipKind::still, 1.0});
}

}  // namespace tovix::player
