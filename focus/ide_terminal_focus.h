#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "agents/sessions/agent_session.h"
#include "focus/codex_interactive_bridge.h"
#include "focus/editor_launcher.h"
#include "focus/window_activator.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/signal.h"

namespace tovix::focus {

// Brings an agent's terminal or editor forward from what is known of it:
// the window of the shell inside a terminal, an editor's terminal through
// its terminal-focus extension, a window by title, the application's
// window, or, as a last resort, the first running application of a list.
// Each request falls back from the most precise means to the coarsest and
// reports nothing.
//
// Every request runs on the focus queue, one after another. On X11 a
// terminal's tab cannot be chosen from outside: its window is the finest
// level.
class IDETerminalFocus {
 public:
  // The URL scheme of a VS Code-family editor, by application identifier.
  using UriSchemeLookup = std::function<std::optional<std::string>(std::string_view bundleId)>;

  // Whether the terminal-focus editor extension is installed and usable.
  static constexpr const char* kIdeExtensionEnabledKey = "ideExtensionEnabled";
  // How long after the folder opened the editor is asked for the terminal.
  static constexpr double kEditorRequestDelaySeconds = 0.3;
  static constexpr double kJetBrainsTimeoutSeconds = 1.0;

  struct Surroundings {
    // Runs the timers of the delayed editor requests.
    platform::Executor& main;
    // A serial queue, never the main thread: runs every focus request.
    platform::WorkQueue& focusQueue;
    // Sends the request to a JetBrains IDE.
    platform::WorkQueue& background;
    // The application's settings; read on the main thread only.
    platform::Defaults& appDefaults;
    WindowList& windows;
    const ProcessTable& processes;
    const platform::ProcessRunner& processRunner;
    EditorLauncher::ProgramLookup findProgram;
    platform::HttpClient& http;
    UriSchemeLookup uriScheme;
  };

  // What a request knows. A process id that cannot name a process counts as
  // absent.
  struct Request {
    std::optional<std::int64_t> terminalPid;
    std::optional<std::int64_t> shellPid;
    std::optional<std::string> projectDir;
    // The application the agent's terminal was last seen in.
    std::optional<std::string> savedBundleId;
  };

  // Created on the main thread; everything in `surroundings` must outlive
  // the requests it runs.
  explicit IDETerminalFocus(Surroundings surroundings);
  IDETerminalFocus(const IDETerminalFocus&) = delete;
  IDETerminalFocus& operator=(const IDETerminalFocus&) = delete;

  // Queue the request and return at once.
  void focus(Request request);
  void focusSession(const agents::AgentSession& session);

  // The requests themselves, for callers already on the focus queue.
  void performFocus(const Request& request);
  void performSessionFocus(const agents::AgentSession& session);

 private:
  struct Target;
  void focusTerminalApplication(const Target& target);
  // True when the request is done.
  bool focusEditor(const Target& target);
  void activateOrLastResort(const Target& target);
  void lastResort();
  // Has the editor's terminal-focus extension bring the shell's terminal
  // forward, shortly after; false when the editor has no way to be asked.
  bool askEditorExtension(const FocusApplication& application, std::int64_t shellPid);

  Surroundings surroundings_;
  WindowActivator activator_;
  EditorLauncher editors_;
  CodexInteractiveBridge codex_;
  // The setting, mirrored for the focus queue.
  std::atomic<bool> ideExtensionEnabled_;
  platform::ScopedConnection settingObservation_;
};

}  // namespace tovix::focus
