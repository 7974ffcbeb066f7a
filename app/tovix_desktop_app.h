#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/desktop_account_flow.h"
#include "app/desktop_app_context.h"
#include "dashboard/kit/window_message.h"
#include "overlay/manager/overlay_manager.h"
#include "platform/link_launcher.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"

namespace tovix::app {

// The application: the store and the mascot overlay for the whole run, the
// once-per-launch start of their runtime, and the message the dashboard shows
// over itself. Main thread only.
class TovixDesktopApp {
 public:
  struct Dependencies {
    DesktopAppContext store;
    overlay::OverlayManager& overlay;
    platform::WorkQueue& background;
    const platform::LinkLauncher& links;
    DesktopAccountContext account;
    // Brings the dashboard window forward, with no entrypoint.
    std::function<void()> showDashboard;
  };

  explicit TovixDesktopApp(Dependencies dependencies);

  // Brings the runtime up; every call after the first does nothing but note
  // that it was asked.
  void startApplicationRuntimeIfNeeded();

  // Opens the web service's sign-in page in the browser. Without a usable
  // web service address nothing opens and the launch says why.
  platform::Task<platform::LinkLaunch> openSignIn();

  // The one-button message the dashboard shows over itself; its button
  // clears it.
  ui::Binding<std::optional<dashboard::WindowMessage>> pendingMessageDialog();
  // The pending message changed.
  platform::Signal<>& changed() { return changed_; }

  static dashboard::WindowMessage customAppsNotice();

  // The sign-in callback, the account-switch question and its answers; its
  // failures show in pendingMessageDialog().
  DesktopAccountFlow& account() { return account_; }

 private:
  // Brings back the mascot the account had on screen once the stored session
  // is settled.
  void restoreMascot(bool accountChanged);

  Dependencies deps_;
  bool isStartingApplicationRuntime_ = false;
  std::optional<dashboard::WindowMessage> pendingMessageDialog_;
  DesktopAccountFlow account_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"TovixDesktopApp"};
};

}  // namespace tovix::app
