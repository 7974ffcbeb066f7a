// Look-ahead (engine preloads and the next clip in the hidden slot) and the
// host views that decide the display size and whether the mascot runs.
#include <algorithm>

#include "player/stage_layer.h"
#include "player/tovix_player.h"

namespace tovix::player {

std::optional<Delivery::FileChoice> TovixPlayer::fileFor(const std::string& edge) const {
  if (!delivery_) return std::nullopt;
  return delivery_->file(edge, displayPixels_);
}

void TovixPlayer::preload(const std::string& edge) {
  if (delivery_) {
    const auto found = delivery_->edges.find(edge);
    if (found != delivery_->edges.end() && found->second.isLoop) loopAhead_ = edge;
  }
  const auto file = fileFor(edge);
  if (!file) {
    markUnplayable(edge);
    return;
  }
  parts_.loader->file(MediaRequest{.url = file->url, .key = file->key},
                      weakly([edge](TovixPlayer& player, std::optional<std::filesystem::path> local) {
                        if (!local) {
                          player.markUnplayable(edge);
                          return;
                        }
                        if (player.failed_.erase(edge) > 0 && player.engine_) player.engine_->markPlayable(edge);
                      }));
}

void TovixPlayer::markUnplayable(const std::string& edge) {
  failed_.insert(edge);
  if (engine_) engine_->markUnplayable(edge);
}

void TovixPlayer::prepareNext() {
  if (!started_ || destroyed_ || !engine_) return;
  const std::size_t target = otherSlot();
  if (shows_[target]) return;
  const std::optional<Showing> onScreen = visible_ ? shows_[*visible_] : std::nullopt;
  std::optional<std::string> candidate = engine_->state().pendingMove;
  if (!candidate) {
    if (!onScreen) return;
    if (!onScreen->move) {
      candidate = onScreen->edge;
    } else {
      if (!loopAhead_ || !delivery_) return;
      const auto loop = delivery_->edges.find(*loopAhead_);
      const auto move = delivery_->edges.find(onScreen->edge);
      const auto noEdge = delivery_->edges.end();
      const std::optional<std::string> source = loop == noEdge ? std::nullopt : loop->second.source;
      const std::optional<std::string> target = move == noEdge ? std::nullopt : move->second.target;
      if (source != target) return;
      candidate = loopAhead_;
    }
  }
  const auto file = fileFor(*candidate);
  if (!file) return;
  if (onScreen && onScreen->edge == *candidate && onScreen->key == file->key) return;
  parts_.loader->file(MediaRequest{.url = file->url, .key = file->key},
                      weakly([target](TovixPlayer& player, std::optional<std::filesystem::path> local) {
                        if (!local || player.shows_[target] || player.visible_ == target) return;
                        player.slot(target).load(*local, [](bool) {});
                      }));
}

void TovixPlayer::addHost(const std::shared_ptr<StageHost>& host) {
  sequence_.check();
  hosts_.remove(host.get());
  hosts_.append(host);
  updateHost();
}

void TovixPlayer::updateHost() {
  sequence_.check();
  const auto host = hosts_.current();
  if (StageLayer* stageLayer = parts_.stage->hostLayer()) {
    StageLayer* hostLayer = host ? host->layer() : nullptr;
    if (hostLayer) {
      if (!hostLayer->hasSublayer(*stageLayer)) hostLayer->addSublayer(*stageLayer);
      const StageRect bounds = host->bounds();
      const double scale = host->backingScale().value_or(2.0);
      parts_.stage->layout(bounds, scale);
      if (bounds.width > 0 && bounds.height > 0 && scale > 0) {
        const double pixels = scale * std::max(bounds.width, bounds.height);
        if (displayPixels_ != pixels) {
          displayPixels_ = pixels;
          prepareNext();
        }
      }
    } else {
      stageLayer->removeFromSuperlayer();
    }
  }
  hostPaused_ = !host || !host->inWindow();
  applyPause();
}

}  // namespace tovix::player
