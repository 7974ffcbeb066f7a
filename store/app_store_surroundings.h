#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "dashboard/agent_pages/claude_accounts_controller.h"
#include "server/local_server.h"

namespace tovix::platform {
class Clock;
class Executor;
class HttpClient;
class KeyboardTap;
class Paths;
class PointerIntentSource;
class ProcessRunner;
class SecretStore;
class SoundPlayers;
class WorkQueue;
}  // namespace tovix::platform
namespace tovix::apps {
struct TovixScreenList;
}
namespace tovix::diagnostics {
class AnalyticsSink;
}
namespace tovix::focus {
class WindowList;
}
namespace tovix::ui {
class Clipboard;
class PanelWindowFactory;
}  // namespace tovix::ui

namespace tovix::store {

// What the program, or a test in its place, hands the store: the main loop,
// the clock, the folders, the secret store, the listeners and the desktop.
struct AppStoreSurroundings {
  platform::Executor& main;
  // Where file and process reads run; results come back to `main`.
  platform::WorkQueue& background;
  const platform::Clock& clock;
  const platform::Paths& paths;
  platform::SecretStore& secrets;
  server::ListenerFactory& listeners;
  diagnostics::AnalyticsSink& analyticsSink;
  const platform::ProcessRunner& processRunner;
  platform::HttpClient& http;
  // The desktop's windows, for bringing an agent's terminal forward.
  focus::WindowList& windows;
  // The desktop's keyboard and pointer, outside the program's windows, for
  // the global shortcuts.
  platform::KeyboardTap& keyboardTap;
  platform::PointerIntentSource& pointerIntents;
  // Makes the panels the apps' surfaces show in.
  ui::PanelWindowFactory& panels;
  // The system clipboard, for the commands and codes the user copies.
  ui::Clipboard& clipboard;
  // Where the mascot's edge sounds and voices play.
  platform::SoundPlayers& soundPlayers;
  // Asks the user for a folder, modally; nothing when they cancel.
  std::function<std::optional<std::string>(const agents::ClaudeAccountsController::FolderRequest&)> chooseFolder;
  // The displays the apps' surfaces are laid out on; may be left empty.
  std::function<apps::TovixScreenList()> screens;
  // The files that ship with the program.
  std::filesystem::path resourceFolder;
  // The folder of the running program, where the hook program ships.
  std::filesystem::path programFolder;
  // The process environment.
  std::map<std::string, std::string> environment;
  long processId;
  // The system bus, where the computer's wake from sleep is announced;
  // empty where there is none.
  std::string systemBusAddress;
  server::LocalServer::Config serverConfig = {};
  // Whether anything on screen can answer an agent's request. Until then
  // each request goes back to the agent's own prompt rather than wait for
  // an answer that cannot come.
  bool answersInteractions = false;
};

}  // namespace tovix::store
