#pragma once

#include "app/desktop_account_context.h"
#include "store/app_store.h"

namespace tovix::app {

// The account side of `store`, on the loop and clock the store runs on.
DesktopAccountContext desktopAccountContextFromStore(store::AppStore& store, platform::Executor& main,
                                                     const platform::Clock& clock);

}  // namespace tovix::app
