#pragma once

#include "player/stage_layer.h"
#include "ui/view.h"

namespace tovix::player {

// The layer tree under `root` as a view that takes the size it is offered:
// each shown layer's contents at its frame (the root's in the view's own
// coordinates), fitted with their aspect kept, over the layers below it.
// Hidden layers are left out with their sublayers. The view refers to the
// pixels without copying them; `root` and its sublayers must outlive the
// view, which is made anew after every `changed`.
ui::View stageLayerView(const StageLayer& root);

}  // namespace tovix::player
