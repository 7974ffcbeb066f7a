#include "app/main/menu_bar_tray.h"

#include <QPixmap>
#include <cmath>

#include "app/main/connection_doctor_window.h"
#include "app/menu_bar_label.h"
#include "app/menu_bar_view.h"
#include "diagnostics/window_analytics.h"
#include "ui/query.h"
#include "ui/views.h"

namespace tovix::app {

namespace {

constexpr const char* kPanelId = "menu-bar-panel";
constexpr double kInitialHeight = 480;
constexpr double kDoctorDelay = 0.3;
constexpr double kIconScale = 2;
// Posted with the route to the connection doctor once the dashboard shows.

}  // namespace

std::unique_ptr<MenuBarTray> MenuBarTray::make(Dependencies deps) {
  return std::unique_ptr<MenuBarTray>(new MenuBarTray(std::move(deps)));
}

MenuBarTray::MenuBarTray(Dependencies deps)
    : deps_(std::move(deps)), timeFormatting_(deps_.clock), context_(deps_.store.panelContext(shell())) {
  panel_.emplace(deps_.loop, deps_.renderer, [this] { return body(); }, ui::Size{MenuBarView::kWidth, kInitialHeight},
                 icon(false), &deps_.pointerIntents);
  auto& window = panel_->panel();
  window.watch(deps_.store.noticesChanged);
  window.watch(deps_.store.sessionsChanged);
  window.watch(deps_.overlay.enabledChanged());
  window.onRender([this] { didRender(); });
}

MenuBarPanelContext::Shell MenuBarTray::shell() {
  auto& store = deps_.store;
  auto& overlay = deps_.overlay;
  auto& delegate = deps_.delegate;
  return {.currentResponseOrigin = store.currentResponseOrigin,
          .isShortcutRunning = [] { return false; },
          .focusSession = store.focusSession,
          .ingestionStatus = store.ingestionStatus,
          .isOverlayEnabled = [&overlay] { return overlay.isOverlayEnabled(); },
          .toggleMascotOverlay = [toggle = store.toggleMascotOverlay, &overlay] { toggle(overlay, "menu_bar"); },
          // Without an updater no new version is ever found.
          .availableUpdateVersion = [] { return std::optional<std::string>(); },
          .installUpdate = [](const std::string&) {},
          .showDashboard =
              [&delegate](diagnostics::WindowEntrypoint entrypoint) { delegate.showDashboard(entrypoint); },
          .openConnectionDoctor =
              [&delegate, &notifications = store.notifications, &loop = deps_.loop] {
                delegate.showDashboard(std::nullopt);
                loop.postAfter(kDoctorDelay, [&notifications] {
                  nlohmann::json route = nlohmann::json::object();
                  for (const auto& [key, value] : diagnostics::WindowAnalytics::routeInfo(
                           diagnostics::WindowAction::diagnose, diagnostics::WindowSurface::menuBar))
                    route[key] = value;
                  notifications.post(ConnectionDoctorWindow::kOpenNotification, route);
                });
              },
          .quit =
              [&delegate, quit = deps_.quit] {
                delegate.setTerminationSource(AppTerminationSource::menuBar);
                quit();
              },
          .requestActionProperties =
              [](const std::string& action, const platform::Uuid& id, bool focused) {
                return diagnostics::AnalyticsProperties{
                    {"action", action}, {"surface", "menu_bar"}, {"request_id", id.text()}, {"focused", focused}};
              },
          .clock = deps_.clock,
          .timeFormatting = timeFormatting_,
          .logoImage = deps_.images.find(MenuBarLabel::kLogoImage)
                           ? std::optional<std::string>(MenuBarLabel::kLogoImage)
                           : std::nullopt};
}

ui::View MenuBarTray::body() {
  return ui::ZStack(ui::Alignment::topLeading(), {MenuBarView(context_).body().fixedSize().id(kPanelId)});
}

void MenuBarTray::didRender() {
  auto& window = panel_->panel();
  if (const auto* tree = window.tree())
    if (const auto* content = tree->find(ui::query::id(kPanelId))) {
      const double height = std::ceil(content->frame().height);
      if (std::abs(height - window.size().height) >= 1) window.resize({MenuBarView::kWidth, height});
    }
  const bool badge = MenuBarLabel::showsBadge(static_cast<int>(context_.notificationCenter.snapshot().unread),
                                              context_.shell.availableUpdateVersion());
  if (badge_ != badge) {
    badge_ = badge;
    panel_->setIcon(icon(badge));
  }
}

QIcon MenuBarTray::icon(bool badge) const {
  const bool hasLogo = deps_.images.find(MenuBarLabel::kLogoImage) != nullptr;
  return QIcon(QPixmap::fromImage(deps_.renderer.image(MenuBarLabel::view(hasLogo, badge),
                                                       {MenuBarLabel::kSide, MenuBarLabel::kSide}, kIconScale)));
}

}  // namespace tovix::app
