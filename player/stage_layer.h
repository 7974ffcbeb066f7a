#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/signal.h"
#include "player/rgba_image.h"
#include "player/stage_rect.h"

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

  const StageRect& frame() const { return frame_; }
  void setFrame(const StageRect& frame);
  double contentsScale() const { return contentsScale_; }
  void setContentsScale(double scale);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);

  // Premultiplied; an empty image shows nothing.
  const RgbaImage& contents() const { return *contents_; }
  void setContents(RgbaImage image);
  // Lets `paint` draw the contents anew; returns what it returns. `paint` gets
  // an image of the contents' size and writes every pixel of it (or clears
  // it): while a drawing still shows the contents, the image is another
  // buffer, so that drawing's pixels stay as they are.
  bool paint(const std::function<bool(RgbaImage&)>& paint);
  // The contents for a view to draw without a copy, kept alive by whoever
  // holds them; the version changes with every change of the contents.
  std::shared_ptr<const RgbaImage> sharedContents() const { return contents_; }
  std::uint64_t contentsVersion() const { return contentsVersion_; }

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
  void dropSublayer(const StageLayer& layer);

  StageRect frame_;
  double contentsScale_ = 1;
  bool hidden_;
  std::shared_ptr<RgbaImage> contents_ = std::make_shared<RgbaImage>();
  std::shared_ptr<RgbaImage> spare_;  // the buffer shown before, reused once no drawing holds it
  std::uint64_t contentsVersion_ = 0;
  std::vector<const StageLayer*> sublayers_;
  std::vector<StageLayer*> owned_;  // sublayers_ as they can be freed
  std::vector<platform::ScopedConnection> sublayerChanges_;
  platform::Signal<> changed_;
  StageLayer* superlayer_ = nullptr;
};

}  // namespace tovix::player
