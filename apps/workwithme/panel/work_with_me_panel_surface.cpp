#include "apps/workwithme/panel/work_with_me_panel_surface.h"

#include <memory>

#include "apps/workwithme/panel/work_with_me_panel_view.h"
#include "apps/workwithme/work_with_me_panel_surface_props.h"

namespace tovix::apps::panel {

TovixNativeSurfaceContent WorkWithMePanelSurface::content(const TovixNativeSurfaceContext& context,
                                                          const agents::AnyCodable::Map& props) {
  const WorkWithMePanelView panel{workWithMePanelState(props), context.sendAction};
  return {panel.view(), panel.isCountingDown()};
}

void WorkWithMePanelSurface::registerIn(TovixNativeSurfaceRegistry& registry) {
  registry.add(kWorkWithMePanelViewId,
               [](const TovixNativeSurfaceContext& context, const agents::AnyCodable::Map& props) {
                 return std::make_unique<TovixHostedNativeSurface>(
                     [context](const agents::AnyCodable::Map& next) { return content(context, next); }, props);
               });
}

}  // namespace tovix::apps::panel
