#pragma once

#include "app/desktop_app_context.h"
#include "store/app_store.h"

namespace tovix::app {

// The application's context over the running store.
DesktopAppContext desktopAppContextFromStore(store::AppStore& store);

}  // namespace tovix::app
