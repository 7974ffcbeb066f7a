#pragma once

#include "app/overlay_composition_context.h"
#include "store/app_store.h"

namespace tovix::app {

// The overlay composition's context over the running store.
OverlayCompositionContext overlayCompositionContextFromStore(store::AppStore& store);

}  // namespace tovix::app
