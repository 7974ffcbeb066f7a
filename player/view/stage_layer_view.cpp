#include "player/view/stage_layer_view.h"

#include <memory>
#include <utility>
#include <vector>

#include "ui/custom_layout.h"
#include "ui/views.h"

namespace tovix::player {

namespace {

struct PlacedContents {
  ui::Rect frame;  // in the root's parent's coordinates
  ui::Bitmap bitmap;
};

// The layer's contents as pixels drawn without a copy, kept alive by the drawing.
ui::Bitmap contentsBitmap(const StageLayer& layer) {
  std::shared_ptr<const RgbaImage> contents = layer.sharedContents();
  return {contents->width, contents->height, static_cast<std::size_t>(contents->width) * 4, contents->pixels.data(),
          contents, layer.contentsVersion()};
}

void collect(const StageLayer& layer, ui::Point parentOrigin, std::vector<PlacedContents>& placed) {
  if (layer.isHidden()) return;
  const StageRect& at = layer.frame();
  const ui::Rect frame{at.x + parentOrigin.x, at.y + parentOrigin.y, at.width, at.height};
  if (ui::Bitmap bitmap = contentsBitmap(layer); !bitmap.empty()) placed.push_back({frame, std::move(bitmap)});
  for (const StageLayer* sublayer : layer.sublayers()) collect(*sublayer, frame.origin(), placed);
}

// Puts each child at its own frame, taking the size it is offered.
class FramesLayout : public ui::Layout {
 public:
  explicit FramesLayout(std::vector<ui::Rect> frames) : frames_(std::move(frames)) {}

  ui::Size sizeThatFits(ui::ProposedSize proposal, const ui::LayoutSubviews&) const override {
    return {proposal.width.value_or(0), proposal.height.value_or(0)};
  }

  void placeSubviews(ui::Rect bounds, ui::ProposedSize, const ui::LayoutSubviews& subviews) const override {
    for (std::size_t i = 0; i < subviews.size(); ++i) {
      const ui::Rect& frame = frames_[i];
      subviews[i].place({bounds.x + frame.x, bounds.y + frame.y}, {frame.width, frame.height});
    }
  }

 private:
  std::vector<ui::Rect> frames_;
};

}  // namespace

ui::View stageLayerView(const StageLayer& root) {
  std::vector<PlacedContents> placed;
  collect(root, {}, placed);
  std::vector<ui::Rect> frames;
  std::vector<ui::View> images;
  for (PlacedContents& contents : placed) {
    frames.push_back(contents.frame);
    images.push_back(ui::Image(std::move(contents.bitmap)));
  }
  return ui::CustomLayout(std::make_shared<const FramesLayout>(std::move(frames)), std::move(images));
}

}  // namespace tovix::player
