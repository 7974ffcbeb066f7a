#pragma once

#include <optional>

#include "app/menu_bar_panel_context.h"
#include "store/app_store.h"

namespace tovix::app {

// The panel's context over the running store's inbox, action router, sessions and analytics, with the rest from the
// shell. None while the store has no control composition (its account database could not be opened).
std::optional<MenuBarPanelContext> menuBarPanelContextFromStore(store::AppStore& store,
                                                                MenuBarPanelContext::Shell shell);

}  // namespace tovix::app
