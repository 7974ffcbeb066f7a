#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "agents/claude_account_registry.h"
#include "agents/connectors/terminal_focus.h"
#include "agents/installers/local_binary_resolver.h"
#include "agents/sessions/session_store.h"
#include "diagnostics/analytics_service.h"
#include "focus/codex_bridge_focus.h"
#include "focus/control_session_surface.h"
#include "focus/extension_installer.h"
#include "focus/extension_upgrader.h"
#include "focus/ide_extension_status_store.h"
#include "focus/ide_terminal_focus.h"
#include "focus/process_table.h"
#include "focus/session_store_reader.h"
#include "focus/terminal_focus_channel.h"
#include "focus/window_list.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/serial_queue.h"
#include "platform/xdg_link_launcher.h"
#include "store/app_store_module.h"
#include "store/focus_session_links.h"

namespace tovix::store {

// Bringing an agent's terminal or editor forward, the session read model the
// control surfaces show, and the editor extension's installer and status.
class FocusServices : public AppStoreModule {
 public:
  struct Surroundings {
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    const platform::Paths& paths;
    // The process environment; PATH finds the editors' programs.
    const std::map<std::string, std::string>& environment;
    // Where the editor extension packages ship.
    std::filesystem::path resourceFolder;
    platform::Defaults& appDefaults;
    const platform::ProcessRunner& processRunner;
    platform::HttpClient& http;
    focus::WindowList& windows;
    const agents::SessionStore& sessions;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    diagnostics::AnalyticsService& analytics;
  };

  explicit FocusServices(Surroundings surroundings);
  // Waits for the focus request that is running, if any: it uses the members.
  ~FocusServices() override;
  FocusServices(const FocusServices&) = delete;
  FocusServices& operator=(const FocusServices&) = delete;

  // What the connectors call to bring an agent forward.
  agents::TerminalFocus terminalFocus();

  focus::TerminalFocusChannel& channel() { return channel_; }
  const focus::ControlSessionReading& sessionReader() const { return sessionReader_; }
  const focus::ControlSessionSurface& sessionSurface() const { return sessionSurface_; }
  FocusSessionLinks sessionLinks() { return {sessionReader_, sessionSurface_, channel_}; }
  focus::IDEExtensionStatusStore& ideExtensions() { return ideExtensions_; }
  const focus::ExtensionInstaller& extensionInstaller() const { return installer_; }
  // Opens links with the link opener found where the editors' programs are.
  const platform::LinkLauncher& linkLauncher() const { return links_; }

 private:
  focus::ProcessTable processes_;
  agents::LocalBinaryResolver programs_;
  platform::XdgLinkLauncher links_;
  focus::IDETerminalFocus ideFocus_;
  focus::CodexBridgeFocus codexBridge_;
  focus::SessionStoreReader sessionReader_;
  focus::TerminalFocusChannel channel_;
  focus::ControlSessionSurface sessionSurface_;
  focus::ExtensionInstaller installer_;
  focus::ExtensionUpgrader upgrader_;
  focus::IDEExtensionStatusStore ideExtensions_;
  // Last, so that it goes first: no queued request starts once the rest is
  // being taken apart.
  platform::SerialQueue focusQueue_;
};

}  // namespace tovix::store
