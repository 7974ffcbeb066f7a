#include "player/stage_layer.h"

#include <algorithm>
#include <utility>

namespace tovix::player {

void StageLayer::setFrame(const StageRect& frame) {
  if (frame == frame_) return;
  frame_ = frame;
  changed_.emit();
}

void StageLayer::setContentsScale(double scale) {
  if (scale == contentsScale_) return;
  contentsScale_ = scale;
  changed_.emit();
}

void StageLayer::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  changed_.emit();
}

void StageLayer::setContents(RgbaImage image) {
  contents_ = std::make_shared<RgbaImage>(std::move(image));
  ++contentsVersion_;
  changed_.emit();
}

bool StageLayer::paint(const std::function<bool(RgbaImage&)>& paint) {
  if (contents_.use_count() > 1) {
    auto next = spare_ && spare_.use_count() == 1 ? std::move(spare_) : std::make_shared<RgbaImage>();
    next->resize(contents_->width, contents_->height);
    spare_ = std::exchange(contents_, std::move(next));
  }
  const bool painted = paint(*contents_);
  ++contentsVersion_;
  changed_.emit();
  return painted;
}

StageLayer::~StageLayer() {
  removeFromSuperlayer();
  for (StageLayer* sublayer : owned_) sublayer->superlayer_ = nullptr;
}

void StageLayer::addSublayer(StageLayer& layer) {
  layer.removeFromSuperlayer();
  layer.superlayer_ = this;
  sublayers_.push_back(&layer);
  owned_.push_back(&layer);
  sublayerChanges_.emplace_back(layer.changed().connect([this] { changed_.emit(); }));
  changed_.emit();
}

bool StageLayer::hasSublayer(const StageLayer& layer) const { return layer.superlayer_ == this; }

void StageLayer::removeFromSuperlayer() {
  if (!superlayer_) return;
  StageLayer* parent = std::exchange(superlayer_, nullptr);
  parent->dropSublayer(*this);
}

void StageLayer::dropSublayer(const StageLayer& layer) {
  const auto found = std::find(sublayers_.begin(), sublayers_.end(), &layer);
  if (found == sublayers_.end()) return;
  const auto index = found - sublayers_.begin();
  sublayers_.erase(found);
  owned_.erase(owned_.begin() + index);
  sublayerChanges_.erase(sublayerChanges_.begin() + index);
  changed_.emit();
}

}  // namespace tovix::player
