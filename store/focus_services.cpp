#include "store/focus_services.h"

#include <chrono>
#include <future>
#include <memory>

#include "platform/log.h"

namespace tovix::store {

namespace {

// A focus request waits for child processes and the window manager, each
// with a time limit of its own; this is longer than any of them.
constexpr std::chrono::seconds kLongestFocusRequest{15};

}  // namespace

FocusServices::FocusServices(Surroundings s)
    : processes_("/proc"),
      programs_(platform::Paths::lookupIn(s.environment)("PATH"), s.paths.home()),
      links_(s.processRunner, [this](std::string_view name) { return programs_.resolve(name, {}); }),
      ideFocus_({.main = s.main,
                 .focusQueue = focusQueue_,
                 .background = s.background,
                 .appDefaults = s.appDefaults,
                 .windows = s.windows,
                 .processes = processes_,
                 .processRunner = s.processRunner,
                 .findProgram = [this](std::string_view name) { return programs_.resolve(name, {}); },
                 .http = s.http,
                 .uriScheme = [](std::string_view id) { return focus::ExtensionInstaller::uriScheme(id); }}),
      codexBridge_(s.windows, processes_, ideFocus_),
      sessionReader_(s.sessions),
      channel_(sessionReader_, s.main, focusQueue_, processes_,
               focus::TerminalFocusChannel::defaultHandlers(ideFocus_, codexBridge_)),
      sessionSurface_(sessionReader_, s.claudeAccounts),
      installer_(s.paths, platform::Paths::lookupIn(s.environment)("PATH"), s.resourceFolder, s.processRunner),
      upgrader_(installer_, s.appDefaults, s.main, s.background),
      ideExtensions_(installer_, upgrader_, s.appDefaults, s.analytics, s.clock, s.main, s.background),
      focusQueue_("com.tovix.desktop.terminal-focus", s.background) {}

FocusServices::~FocusServices() {
  auto idle = std::make_shared<std::promise<void>>();
  focusQueue_.post([idle] { idle->set_value(); });
  if (idle->get_future().wait_for(kLongestFocusRequest) != std::future_status::ready)
    platform::logLine("FocusServices", "a focus request still runs at shutdown");
}

agents::TerminalFocus FocusServices::terminalFocus() {
  return {.bringForward = [this](const focus::TerminalFocusTarget& target) { channel_.bringForward(target); }};
}

}  // namespace tovix::store
