#pragma once

#include <cstdint>

#include "store/app_store.h"
#include "store/app_store_modules.h"
#include "store/account_module.h"
#include "store/agent_pages_module.h"
#include "store/apps_module.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/doctor_module.h"
#include "store/intake_module.h"
#include "store/lifecycle_module.h"
#include "store/mascot_module.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"
#include "store/shortcuts_module.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "focus/testing/fake_window_list.h"
#include "focus/testing/focus_harness.h"
#include "focus/testing/recording_process_runner.h"
#include "platform/testing/fake_keyboard_tap.h"
#include "platform/testing/fake_pointer_intent_source.h"
#include "platform/testing/fake_sound_players.h"
#include "platform/in_memory_secret_store.h"
#include "platform/thread_pool.h"
#include "server/asio_listener.h"
#include "server/io_threads.h"
#include "ui/testing/in_memory_clipboard.h"

namespace tovix::store::testing {

// What tests hand the application's runtime in place of the user's desktop:
// in-memory secrets, recorded analytics, processes, HTTP requests and sounds,
// no windows of other programs, and a listener on I/O threads of its own.
struct RuntimeStandIns {
  platform::ThreadPool background{2};
  platform::InMemorySecretStore secrets;
  diagnostics::testing::RecordingAnalyticsSink analyticsSink;
  focus::testing::RecordingProcessRunner processRunner;
  focus::testing::RecordingHttpClient http;
  focus::testing::FakeWindowList windows;
  platform::testing::FakeKeyboardTap keyboardTap;
  platform::testing::FakePointerIntentSource pointerIntents;
  ui::testing::InMemoryClipboard clipboard;
  platform::testing::FakeSoundPlayers soundPlayers;
  // The I/O threads outlive the server and its listener.
  server::IoThreads io{2};
  server::AsioListenerFactory listeners{io, {}};

  // The surroundings of a runtime that keeps its files under `paths` and
  // serves on `port` only; the port goes into the app's defaults too, where
  // the server looks first. With `webRequests` the runtime's HTTP requests go
  // there instead of being recorded.
  AppStore::Surroundings surroundings(platform::Executor& main, const platform::Clock& clock,
                                        const platform::Paths& paths, ui::PanelWindowFactory& panels,
                                        std::uint16_t port, platform::HttpClient* webRequests = nullptr);
};

}  // namespace tovix::store::testing
