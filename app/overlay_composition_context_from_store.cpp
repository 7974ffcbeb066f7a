#include "app/overlay_composition_context_from_store.h"

#include "diagnostics/mascot_analytics_identity.h"
#include "store/focus_services.h"

namespace tovix::app {

OverlayCompositionContext overlayCompositionContextFromStore(store::AppStore& store) {
  return {.apps = store.apps(),
          .control = store.control(),
          .sessionSurface = store.focus().sessionSurface(),
          .seam = store.overlaySeam(),
          .storeEntry = store.lifetimeEntry(),
          .persistentMascotAnalyticsIdentity =
              [&store](const nlohmann::json& config) { return store.persistentMascotAnalyticsIdentity(config); },
          .mascotReactionsFinished =
              [&store](const std::set<std::string>& requestIds) { store.mascotReactionsFinished(requestIds); }};
}

}  // namespace tovix::app
