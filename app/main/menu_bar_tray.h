#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_delegate.h"
#include "app/menu_bar_panel_context.h"
#include "app/time_formatting.h"
#include "control/store/notification_store.h"
#include "overlay/manager/mascot_overlay_owner.h"
#include "platform/notification_center.h"
#include "platform/signal.h"
#include "ui/qt/image_library.h"
#include "ui/qt/tray_panel.h"

namespace tovix::app {

// The program's entry in the desktop's tray and the panel it opens: what
// waits for the user, recent notifications, running agents, the mascot's
// switch and the program's actions. Where the desktop has no tray the panel
// is a window of its own.
class MenuBarTray {
 public:
  // What the tray reads and does of the store.
  struct Store {
    // The panel's context over the store, around the shell's part.
    std::function<MenuBarPanelContext(MenuBarPanelContext::Shell shell)> panelContext;
    // Redraw the panel.
    platform::Signal<control::NotificationStore::Field>& noticesChanged;
    platform::Signal<>& sessionsChanged;
    // Where the connection doctor is asked to open.
    platform::NotificationCenter& notifications;
    std::optional<MenuBarPanelContext::ResponseOrigin>& currentResponseOrigin;
    std::function<void(const std::string& sessionId, control::AgentJumpSurface surface)> focusSession;
    std::function<MenuBarPanelContext::IngestionStatus()> ingestionStatus;
    // `source` is for analytics.
    std::function<void(overlay::OverlayManager& overlay, const std::string& source)> toggleMascotOverlay;
  };

  struct Dependencies {
    platform::Executor& loop;
    const ui::ViewRenderer& renderer;
    const ui::ImageLibrary& images;
    const platform::Clock& clock;
    // Presses anywhere on the desktop, which close the open panel.
    platform::PointerIntentSource& pointerIntents;
    Store store;
    overlay::MascotOverlayOwner& overlay;
    AppDelegate& delegate;
    // Ends the program; the delegate already knows why.
    std::function<void()> quit;
  };

  static std::unique_ptr<MenuBarTray> make(Dependencies dependencies);

  void show() { panel_->show(); }
  ui::TrayPanel& panel() { return *panel_; }

 private:
  explicit MenuBarTray(Dependencies dependencies);

  MenuBarPanelContext::Shell shell();
  ui::View body();
  // The panel's height follows its content; the icon carries the badge.
  void didRender();
  QIcon icon(bool badge) const;

  Dependencies deps_;
  TimeFormatting timeFormatting_;
  MenuBarPanelContext context_;
  std::optional<ui::TrayPanel> panel_;
  std::optional<bool> badge_;
};

}  // namespace tovix::app
