#include "player/stage_layer.h"

namespace tovix::player {

void StageLayer::setFrame(const ui::Rect& frame) {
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
  contents_ = std::move(image);
  changed_.emit();
}

bool StageLayer::paint(const std::function<bool(RgbaImage&)>& paint) {
  const bool painted = paint(contents_);
  changed_.emit();
  return painted;
}

void StageLayer::addSublayer(StageLayer& layer) {
  sublayers_.push_back(&layer);
  sublayerChanges_.emplace_back(layer.changed().connect([this] { changed_.emit(); }));
}

}  // namespace tovix::player
