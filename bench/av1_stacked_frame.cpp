// One 512 × 1024 stacked-alpha AV1 frame: dav1d's decode alone against the
// decode plus compositing into premultiplied RGBA. The clip is encoded with
// ffmpeg at start; without ffmpeg and libaom both benchmarks are skipped.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "platform/testing/temp_folder.h"
#include "player/av1_clip.h"
#include "player/software_av1.h"
#include "player/stacked_renderer.h"
#include "player/testing/stacked_clip_maker.h"

namespace {

using tovix::player::AV1Clip;

const std::optional<AV1Clip>& clip() {
  static const std::optional<AV1Clip> clip = [] () -> std::optional<AV1Clip> {
    const tovix::platform::testing::TempFolder folder;
    const auto file = tovix::player::testing::makeStackedClip(
        folder.path(), {.width = 512, .pictureHeight = 512, .colour = "0x3366cc", .frames = 1});
    if (!file) return std::nullopt;
    return AV1Clip::read(*file);
  }();
  return clip;
}

// Decodes the clip's first frame (a key frame) once per iteration, from a
// flushed decoder, and hands each picture to `use`.
template <class Use>
void decodeFirstFrame(benchmark::State& state, Use use) {
  if (!clip()) {
    state.SkipWithError("ffmpeg with libaom is not available");
    return;
  }
  auto backend = tovix::player::SoftwareAV1::make();
  for (auto _ : state) {
    backend->flush();
    auto frame = backend->decode(clip()->frames.front(), clip()->format);
    if (!frame) {
      state.SkipWithError("no picture");
      return;
    }
    use(*frame);
  }
}

void BM_Dav1dDecode(benchmark::State& state) {
  decodeFirstFrame(state, [](const tovix::player::DecodedFrame& frame) { benchmark::DoNotOptimize(frame.planes); });
}
BENCHMARK(BM_Dav1dDecode)->Unit(benchmark::kMicrosecond);

void BM_DecodeAndComposite(benchmark::State& state) {
  tovix::player::StackedRenderer renderer;
  tovix::player::RgbaImage image;
  decodeFirstFrame(state, [&](const tovix::player::DecodedFrame& frame) {
    renderer.render(frame, image);
    benchmark::DoNotOptimize(image.pixels.data());
  });
}
BENCHMARK(BM_DecodeAndComposite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
