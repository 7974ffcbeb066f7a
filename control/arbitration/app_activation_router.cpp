#include "control/arbitration/app_activation_router.h"

#include "platform/overloaded.h"

namespace tovix::control {

using platform::Overloaded;

void AppActivationRouter::activate(const overlay::AppMenuItem& item) const {
  using Item = overlay::AppMenuItem;
  std::visit(Overloaded{
                 [&](const Item::App& app) {
                   switch (app.activation) {
                     case apps::AppMenuActivation::open:
                       if (!callbacks_.isPaused(app.appId)) callbacks_.openApp(app.appId);
                       break;
                     case apps::AppMenuActivation::toggle:
                       if (callbacks_.isPaused(app.appId)) {
                         callbacks_.resumeApp(app.appId);
                       } else {
                         callbacks_.pauseApp(app.appId);
                       }
                       break;
                     case apps::AppMenuActivation::settings: callbacks_.openSettings(app.appId); break;
                     case apps::AppMenuActivation::none: break;
                   }
                 },
                 [&](const Item::UpdateApp&) { callbacks_.openAppUpdate(); },
                 [&](const Item::Sessions&) { callbacks_.openSessions(); },
                 [&](const Item::ChangeMascot&) { callbacks_.openChangeMascot(); },
                 [&](const Item::Settings&) { callbacks_.openSettings(std::nullopt); },
             },
             item.value);
}

}  // namespace tovix::control
