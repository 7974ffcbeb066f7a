#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "diagnostics/file_analytics_sink.h"
#include "focus/xcb_window_list.h"
#include "platform/audio/pulse_sound_players.h"
#include "platform/curl_http_client.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/secret_store.h"
#include "platform/x11_keyboard_tap.h"
#include "platform/x11_pointer_intent_source.h"
#include "server/asio_listener.h"
#include "server/io_threads.h"
#include "store/app_store_surroundings.h"
#include "ui/panel_window.h"
#include "ui/qt/qt_clipboard.h"
#include "ui/qt/qt_executor.h"

namespace tovix::app {

// What the program hands the store on this desktop: the user's secret store,
// a listener on an I/O thread of its own, the analytics file, real processes
// and HTTP, the X display's windows, keyboard and pointer, the clipboard and
// the sound server.
class DesktopSurroundings {
 public:
  struct Inputs {
    ui::QtExecutor& loop;
    const platform::Paths& paths;
    std::map<std::string, std::string> environment;
    std::filesystem::path programFolder;
    ui::PanelWindowFactory& panels;
    // On a display the menu-bar panel answers the agents' requests.
    bool onDisplay;
  };

  explicit DesktopSurroundings(Inputs inputs);

  store::AppStoreSurroundings surroundings();
  // Presses anywhere on the desktop, which close the menu-bar panel.
  platform::PointerIntentSource& pointerIntents() { return pointerIntents_; }
  ui::Clipboard& clipboard() { return clipboard_; }

 private:
  Inputs inputs_;
  std::unique_ptr<platform::SecretStore> secrets_;
  // The I/O thread outlives the server's listener and connections. One
  // listener keeps its connections on its own thread, so one is enough.
  server::IoThreads io_{1};
  server::AsioListenerFactory listeners_{io_, {}};
  diagnostics::FileAnalyticsSink analyticsSink_;
  const platform::ProcessRunner processRunner_;
  platform::CurlHttpClient http_;
  focus::XcbWindowList windows_;
  ui::QtClipboard clipboard_;
  // Without a sound server the mascot is silent.
  platform::PulseSoundPlayers soundPlayers_;
  // The global shortcuts grab their keys on the X display; elsewhere there are none.
  platform::X11KeyboardTap keyboardTap_;
  platform::X11PointerIntentSource pointerIntents_;
};

}  // namespace tovix::app
