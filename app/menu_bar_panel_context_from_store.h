#pragma once

#include "app/menu_bar_panel_context.h"
#include "store/app_store.h"

namespace tovix::app {

// The panel's context over the running store's inbox, action router, sessions and analytics, with the rest from the
// shell.
MenuBarPanelContext menuBarPanelContextFromStore(store::AppStore& store, MenuBarPanelContext::Shell shell);

}  // namespace tovix::app
