#include "focus/focus_application.h"

#include <array>

namespace tovix::focus {

namespace {

using AppKind = FocusApplication::Kind;

constexpr std::array kApplications{
    FocusApplication{"gnome-terminal-server", AppKind::terminal, "", ""},
    FocusApplication{"konsole", AppKind::terminal, "", ""},
    FocusApplication{"xterm", AppKind::terminal, "", ""},
    FocusApplication{"wezterm-gui", AppKind::terminal, "", ""},
    FocusApplication{"kitty", AppKind::terminal, "", ""},
    FocusApplication{"cursor", AppKind::vsCodeEditor, "com.todesktop.230313mzl4w4u92", "cursor"},
    FocusApplication{"code", AppKind::vsCodeEditor, "com.microsoft.VSCode", "code"},
    FocusApplication{"code-insiders", AppKind::vsCodeEditor, "com.microsoft.VSCodeInsiders", "code-insiders"},
    FocusApplication{"windsurf", AppKind::vsCodeEditor, "com.exafunction.windsurf", "windsurf"},
    FocusApplication{"zed-editor", AppKind::editor, "dev.zed.Zed", "zed"},
    FocusApplication{"ghostty", AppKind::terminal, "", ""},
    FocusApplication{"alacritty", AppKind::terminal, "", ""},
    FocusApplication{"warp-terminal", AppKind::terminal, "", ""},
    FocusApplication{"tilix", AppKind::terminal, "", ""},
    FocusApplication{"terminator", AppKind::terminal, "", ""},
    FocusApplication{"antigravity", AppKind::vsCodeEditor, "com.google.antigravity", "antigravity"},
    FocusApplication{"pycharm", AppKind::jetBrainsIde, "com.jetbrains.pycharm", "pycharm"},
    FocusApplication{"idea", AppKind::jetBrainsIde, "com.jetbrains.intellij", "idea"},
    FocusApplication{"webstorm", AppKind::jetBrainsIde, "com.jetbrains.WebStorm", "webstorm"},
    FocusApplication{"goland", AppKind::jetBrainsIde, "com.jetbrains.goland", "goland"},
    FocusApplication{"clion", AppKind::jetBrainsIde, "com.jetbrains.CLion", "clion"},
    FocusApplication{"phpstorm", AppKind::jetBrainsIde, "com.jetbrains.PhpStorm", "phpstorm"},
    FocusApplication{"rubymine", AppKind::jetBrainsIde, "com.jetbrains.rubymine", "rubymine"},
    FocusApplication{"rider", AppKind::jetBrainsIde, "com.jetbrains.rider", "rider"},
    FocusApplication{"claude-desktop", AppKind::claudeDesktop, "com.anthropic.claudefordesktop", ""},
};

}  // namespace

std::span<const FocusApplication> FocusApplication::all() { return kApplications; }

const FocusApplication* FocusApplication::find(const ProcessTable::ProgramNames& names) {
  for (const auto& application : kApplications) {
    if (names.is(application.program)) return &application;
  }
  return nullptr;
}

const FocusApplication* FocusApplication::find(std::string_view programOrBundleId) {
  if (programOrBundleId.empty()) return nullptr;
  for (const auto& application : kApplications) {
    if (application.program == programOrBundleId || application.bundleId == programOrBundleId) return &application;
  }
  return nullptr;
}

}  // namespace tovix::focus
