#include "focus/ide_terminal_focus.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "agents/last_path_component.h"

namespace tovix::focus {

namespace {

using AppKind = FocusApplication::Kind;

std::optional<std::int32_t> processId(std::optional<std::int64_t> pid) {
  if (!pid || *pid <= 0 || *pid > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*pid);
}

std::optional<std::string> folderName(const std::optional<std::string>& projectDir) {
  if (!projectDir || projectDir->empty()) return std::nullopt;
  return agents::lastPathComponent(*projectDir);
}

bool isUrlScheme(std::string_view scheme) {
  const auto isSchemeCharacter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
  return !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
         std::all_of(scheme.begin(), scheme.end(), isSchemeCharacter);
}

}  // namespace

// A request with its process ids checked and its application found.
struct IDETerminalFocus::Target {
  std::optional<std::int32_t> terminalPid;
  std::optional<std::int32_t> shellPid;
  std::optional<std::string> projectDir;
  // What the terminal process runs, when it can be read.
  std::optional<ProcessTable::ProgramNames> terminalProgram;
  // The application: the terminal process's, else the saved one.
  std::optional<std::string> bundleId;
  const FocusApplication* application = nullptr;
};

IDETerminalFocus::IDETerminalFocus(Surroundings surroundings)
    : surroundings_(std::move(surroundings)),
      activator_(surroundings_.windows, surroundings_.processes),
      editors_(surroundings_.processRunner, surroundings_.findProgram),
      codex_(surroundings_.processes),
      ideExtensionEnabled_(surroundings_.appDefaults.boolValue(kIdeExtensionEnabledKey)) {
  settingObservation_ = surroundings_.appDefaults.observe(kIdeExtensionEnabledKey, [this] {
    ideExtensionEnabled_ = surroundings_.appDefaults.boolValue(kIdeExtensionEnabledKey);
  });
}

void IDETerminalFocus::focus(Request request) {
  surroundings_.focusQueue.post([this, request = std::move(request)] { performFocus(request); });
}

void IDETerminalFocus::focusSession(const agents::AgentSession& session) {
  surroundings_.focusQueue.post([this, session] { performSessionFocus(session); });
}

void IDETerminalFocus::performSessionFocus(const agents::AgentSession& session) {
  Request request{.terminalPid = session.terminalPid,
                  .shellPid = session.shellPid,
                  .projectDir = session.projectDir,
                  .savedBundleId = session.terminalBundleId};
  if (!request.savedBundleId && session.agentSource == agents::AgentSource::cursor)
    request.savedBundleId = std::string(FocusApplication::find("cursor")->program);
  if (session.agentSource == agents::AgentSource::codex && !session.terminalPid) {
    if (const auto context = codex_.resolveTerminalContext(session.projectDir)) {
      request.terminalPid = context->terminalPid;
      request.shellPid = context->shellPid;
    }
  }
  performFocus(request);
}

void IDETerminalFocus::performFocus(const Request& request) {
  Target target{.terminalPid = processId(request.terminalPid),
                .shellPid = processId(request.shellPid),
                .projectDir = request.projectDir};
  if (target.terminalPid) target.terminalProgram = surroundings_.processes.programNames(*target.terminalPid);
  if (target.terminalProgram) {
    target.bundleId = target.terminalProgram->primary();
    target.application = FocusApplication::find(*target.terminalProgram);
  } else if (request.savedBundleId) {
    target.bundleId = request.savedBundleId;
    target.application = FocusApplication::find(*request.savedBundleId);
  }

  if (target.application && target.application->kind == AppKind::claudeDesktop) {
    activator_.activateApplication(target.application->program);
    return;
  }
  if (target.application && target.application->isTerminal()) {
    focusTerminalApplication(target);
    return;
  }
  if (target.bundleId) {
    if (!focusEditor(target)) activateOrLastResort(target);
    return;
  }
  if (target.projectDir) {
    if (target.terminalPid && activator_.activateProcess(*target.terminalPid)) return;
    lastResort();
    return;
  }
  activateOrLastResort(target);
}

void IDETerminalFocus::focusTerminalApplication(const Target& target) {
  const auto program = target.application->program;
  if (target.shellPid && activator_.activateShellWindow(*target.shellPid, folderName(target.projectDir))) return;
  if (!target.terminalPid) {
    activator_.activateApplication(program);
    return;
  }
  if (const auto name = folderName(target.projectDir); name && target.terminalProgram &&
                                                        activator_.raiseWindowByTitle(program, *name))
    return;
  if (activator_.activateProcess(*target.terminalPid)) return;
  activator_.activateApplication(program);
}

bool IDETerminalFocus::focusEditor(const Target& target) {
  const auto* application = target.application;
  bool folderOpened = false;
  if (target.shellPid && ideExtensionEnabled_) {
    if (target.projectDir) {
      folderOpened = application && editors_.openFolder(*application, *target.projectDir);
    } else if (target.terminalPid) {
      activator_.activateProcess(*target.terminalPid);
    }
    if (application && askEditorExtension(*application, *target.shellPid)) return true;
  }
  // An application without a folder opener goes on to its window.
  if (!target.projectDir) return false;
  return folderOpened || (application && editors_.openFolder(*application, *target.projectDir));
}

bool IDETerminalFocus::askEditorExtension(const FocusApplication& application, std::int64_t shellPid) {
  // The delayed steps hold what they use, not this object.
  if (application.kind == AppKind::jetBrainsIde) {
    activator_.activateApplication(application.program);
    const auto url = "http://localhost:63342/api/tovix/focus?pid=" + std::to_string(shellPid);
    surroundings_.main.postAfter(kEditorRequestDelaySeconds, [&background = surroundings_.background,
                                                              &http = surroundings_.http, url] {
      background.post([&http, url] {
        try {
          http.perform({.method = "GET", .url = url, .timeoutSeconds = kJetBrainsTimeoutSeconds});
        } catch (const platform::HttpTransferError&) {
          // The plugin is not running; the IDE is in front all the same.
        }
      });
    });
    return true;
  }
  if (application.bundleId.empty() || !surroundings_.uriScheme) return false;
  const auto scheme = surroundings_.uriScheme(application.bundleId);
  if (!scheme || !isUrlScheme(*scheme)) return false;
  const auto link = *scheme + "://tovix.tovix-terminal-focus/focus?pid=" + std::to_string(shellPid);
  surroundings_.main.postAfter(kEditorRequestDelaySeconds,
                               [&queue = surroundings_.focusQueue, editors = editors_, link] {
                                 queue.post([editors, link] { editors.openLink(link); });
                               });
  return true;
}

void IDETerminalFocus::activateOrLastResort(const Target& target) {
  if (target.terminalPid && activator_.activateProcess(*target.terminalPid)) return;
  if (target.bundleId) {
    activator_.activateApplication(*target.bundleId);
    return;
  }
  lastResort();
}

void IDETerminalFocus::lastResort() {
  std::vector<std::string_view> programs;
  for (const auto& application : FocusApplication::all()) programs.push_back(application.program);
  activator_.activateFirstApplication(programs);
}

}  // namespace tovix::focus
