// One frame of a 512 × 512 stage layer changing at 60 Hz: the view laid out,
// recorded and painted into a 512 × 512 image, and the same frame rendered by
// an overlay panel, which also recomputes its window shape from what it drew.
// Runs on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/manual_loop.h"
#include "player/stage_layer.h"
#include "player/view/stage_layer_view.h"
#include "ui/qt/overlay_panel.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_renderer.h"

namespace {

using tovix::player::RgbaImage;
using tovix::player::StageLayer;

constexpr int side = 512;

struct Stage {
  StageLayer root;
  StageLayer clip;

  Stage() {
    root.setFrame({0, 0, side, side});
    clip.setFrame({0, 0, side, side});
    RgbaImage image;
    image.clear(side, side);
    for (int y = side / 4; y < side * 3 / 4; ++y) {
      for (int x = side / 4; x < side * 3 / 4; ++x) {
        std::uint8_t* pixel = image.row(y) + x * 4;
        pixel[0] = pixel[3] = 255;
      }
    }
    clip.setContents(std::move(image));
    root.addSublayer(clip);
  }

  // A new frame: the renderer would write every pixel; here the pixels stay.
  void nextFrame() {
    clip.paint([](RgbaImage&) { return true; });
  }
};

void BM_StageFrameLaidOutRecordedAndPainted(benchmark::State& state) {
  tovix::ui::testing::offscreenApplication();
  const tovix::ui::FontLibrary fonts;
  const tovix::ui::ViewRenderer renderer(fonts);
  Stage stage;
  QImage target(side, side, QImage::Format_ARGB32_Premultiplied);
  tovix::ui::DisplayList shown;
  for (auto _ : state) {
    stage.nextFrame();
    shown = renderer.record(renderer.layOut(tovix::player::stageLayerView(stage.root), {side, side}));
    target.fill(Qt::transparent);
    QPainter painter(&target);
    renderer.paint(painter, shown);
  }
}
BENCHMARK(BM_StageFrameLaidOutRecordedAndPainted)->Unit(benchmark::kMicrosecond);

void BM_StageFrameRenderedByAnOverlayPanel(benchmark::State& state) {
  tovix::ui::testing::offscreenApplication();
  const tovix::ui::FontLibrary fonts;
  const tovix::ui::ViewRenderer renderer(fonts);
  tovix::platform::ManualLoop loop;
  Stage stage;
  tovix::ui::OverlayPanel panel(loop, renderer, [&] { return tovix::player::stageLayerView(stage.root); });
  panel.setFrame({0, 0, side, side});
  for (auto _ : state) {
    stage.nextFrame();
    panel.setContent([&] { return tovix::player::stageLayerView(stage.root); });
    loop.runPending();
  }
}
BENCHMARK(BM_StageFrameRenderedByAnOverlayPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
