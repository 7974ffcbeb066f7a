#pragma once

#include <functional>
#include <vector>

#include "platform/signal.h"
#include "player/rgba_image.h"
#include "ui/geometry.h"

namespace tovix::player {

// One layer of the stage as a toolkit-free model: where it lies (in its
// parent's coordinates, in points), whether it is shown, the picture it shows
// (drawn whole with its aspect kept, at `contentsScale` pixels per point) and
// its sublayers, drawn over it bottom to top. A view draws the tree and
// redraws after `changed`, which fires for a change of this layer or of any
// sublayer, however deep. Changes carry no animation: a view that redraws
// once per loop turn shows every change made in one turn together.
class StageLayer {
 public:
  explicit StageLayer(bool hidden = false) : hidden_(hidden) {}
  ~StageLayer();
  StageLayer(const StageLayer&) = delete;
  StageLayer& operator=(const StageLayer&) = delete;

  const ui::Rect& frame() const { return frame_; }
  void setFrame(const ui::Rect& frame);
  double contentsScale() const { return contentsScale_; }
  void setContentsScale(double scale);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);

  // Premultiplied; an empty image shows nothing.
  const RgbaImage& contents() const { return contents_; }
  void setContents(RgbaImage image);
  // Lets `paint` draw into the contents in place; returns what it returns.
  bool paint(const std::function<bool(RgbaImage&)>& paint);

  const std::vector<const StageLayer*>& sublayers() const { return sublayers_; }
  // Puts `layer` on top of the others, taking it away from its previous
  // superlayer. Either layer may go first: a layer leaves its superlayer when
  // it is destroyed, and frees its sublayers.
  void addSublayer(StageLayer& layer);
  bool hasSublayer(const StageLayer& layer) const;
  StageLayer* superlayer() const { return superlayer_; }
  void removeFromSuperlayer();

  platform::Signal<>& changed() { return changed_; }

 private:
  ui::Rect frame_;
  double contentsScale_ = 1;
  bool hidden_;
  RgbaImage contents_;
  void dropSublayer(const StageLayer& layer);

  std::vector<const StageLayer*> sublayers_;
  std::vector<StageLayer*> owned_;  // sublayers_ as they can be freed
  std::vector<platform::ScopedConnection> sublayerChanges_;
  platform::Signal<> changed_;
  StageLayer* superlayer_ = nullptr;
};

}  // namespace tovix::player
