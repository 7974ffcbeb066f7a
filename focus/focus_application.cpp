#include "focus/focus_application.h"

#include <array>

namespace tovix::focus {

namespace {

using Kind = FocusApplication::Kind;

constexpr std::array kApplications{
    FocusApplication{"gnome-terminal-server", Kind::terminal, "", ""},
    FocusApplication{"konsole", Kind::terminal, "", ""},
    FocusApplication{"xterm", Kind::terminal, "", ""},
    FocusApplication{"wezterm-gui", Kind::terminal, "", ""},
    FocusApplication{"kitty", Kind::terminal, "", ""},
    FocusApplication{"cursor", Kind::vsCodeEditor, "com.todesktop.230313mzl4w4u92", "cursor"},
    FocusApplication{"code", Kind::vsCodeEditor, "com.microsoft.VSCode", "code"},
    FocusApplication{"code-insiders", Kind::vsCodeEditor, "com.microsoft.VSCodeInsiders", "code-insiders"},
    FocusApplication{"windsurf", Kind::vsCodeEditor, "com.exafunction.windsurf", "windsurf"},
    FocusApplication{"zed-editor", Kind::editor, "dev.zed.Zed", "zed"},
    FocusApplication{"ghostty", Kind::terminal, "", ""},
    FocusApplication{"alacritty", Kind::terminal, "", ""},
    FocusApplication{"warp-terminal", Kind::terminal, "", ""},
    FocusApplication{"tilix", Kind::terminal, "", ""},
    FocusApplication{"terminator", Kind::terminal, "", ""},
    FocusApplication{"antigravity", Kind::vsCodeEditor, "com.google.antigravity", "antigravity"},
    FocusApplication{"pycharm", Kind::jetBrainsIde, "com.jetbrains.pycharm", "pycharm"},
    FocusApplication{"idea", Kind::jetBrainsIde, "com.jetbrains.intellij", "idea"},
    FocusApplication{"webstorm", Kind::jetBrainsIde, "com.jetbrains.WebStorm", "webstorm"},
    FocusApplication{"goland", Kind::jetBrainsIde, "com.jetbrains.goland", "goland"},
    FocusApplication{"clion", Kind::jetBrainsIde, "com.jetbrains.CLion", "clion"},
    FocusApplication{"phpstorm", Kind::jetBrainsIde, "com.jetbrains.PhpStorm", "phpstorm"},
    FocusApplication{"rubymine", Kind::jetBrainsIde, "com.jetbrains.rubymine", "rubymine"},
    FocusApplication{"rider", Kind::jetBrainsIde, "com.jetbrains.rider", "rider"},
    FocusApplication{"claude-desktop", Kind::claudeDesktop, "com.anthropic.claudefordesktop", ""},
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
