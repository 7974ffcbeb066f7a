#include "player/av_stage.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/manual_loop.h"

namespace tovix::player {
namespace {

struct StageRig {
  platform::ManualLoop loop;
  AVStage stage{loop, loop, SilentSlotAudio::factory()};

  // Every layer of the stage below the container, in the order layout sizes
  // them.
  std::vector<StageLayer*> innerLayers() {
    std::vector<StageLayer*> layers{&stage.stillLayer()};
    for (std::size_t i = 0; i < 2; ++i) {
      auto& slot = stage.clipSlot(i);
      layers.insert(layers.end(), {&slot.layer(), &slot.hevc().layer(), &slot.av1().layer()});
    }
    return layers;
  }
};

TEST(AVStage, StacksTwoHiddenClipSlotsUnderAHiddenStillLayer) {
  StageRig rig;
  auto& stage = rig.stage;
  EXPECT_EQ(
      stage.layer().sublayers(),
      (std::vector<const StageLayer*>{&stage.clipSlot(0).layer(), &stage.clipSlot(1).layer(), &stage.stillLayer()}));
  EXPECT_FALSE(stage.layer().isHidden());
  EXPECT_TRUE(stage.clipSlot(0).layer().isHidden());
  EXPECT_TRUE(stage.clipSlot(1).layer().isHidden());
  EXPECT_TRUE(stage.stillLayer().isHidden());
  EXPECT_EQ(stage.slots(), (std::array<VideoSlot*, 2>{&stage.clipSlot(0), &stage.clipSlot(1)}));
}

TEST(AVStage, LayoutPlacesTheContainerAndFillsItWithEveryInnerLayer) {
  StageRig rig;
  rig.stage.layout({10, 20, 200, 100}, 2);
  EXPECT_EQ(rig.stage.layer().frame(), (StageRect{10, 20, 200, 100}));
  EXPECT_EQ(rig.stage.layer().contentsScale(), 1);
  for (const auto* layer : rig.innerLayers()) {
    EXPECT_EQ(layer->frame(), (StageRect{0, 0, 200, 100}));
    EXPECT_EQ(layer->contentsScale(), 2);
  }
}

TEST(AVStage, SignalsEveryChangeInItsTreeAndNoRepeatedValue) {
  StageRig rig;
  int changes = 0;
  platform::ScopedConnection connection = rig.stage.layer().changed().connect([&] { ++changes; });

  rig.stage.clipSlot(1).av1().layer().setHidden(false);
  EXPECT_EQ(changes, 1);
  rig.stage.clipSlot(1).av1().layer().setHidden(false);
  EXPECT_EQ(changes, 1);
  RgbaImage still;
  still.clear(4, 2);
  rig.stage.stillLayer().setContents(std::move(still));
  EXPECT_EQ(changes, 2);
  rig.stage.layout({0, 0, 50, 50}, 1);
  const int afterLayout = changes;
  EXPECT_GT(afterLayout, 2);
  rig.stage.layout({0, 0, 50, 50}, 1);
  EXPECT_EQ(changes, afterLayout);
}

TEST(AVStage, UnloadKeepsTheLayersAsTheyAre) {
  StageRig rig;
  auto& stage = rig.stage;
  RgbaImage still;
  still.clear(4, 2);
  stage.stillLayer().setContents(std::move(still));
  stage.stillLayer().setHidden(false);
  stage.clipSlot(0).layer().setHidden(false);

  stage.unload();
  EXPECT_FALSE(stage.stillLayer().isHidden());
  EXPECT_EQ(stage.stillLayer().contents().width, 4);
  EXPECT_FALSE(stage.clipSlot(0).layer().isHidden());
  EXPECT_TRUE(stage.clipSlot(1).layer().isHidden());
}

}  // namespace
}  // namespace tovix::player
