#include "focus/testing/focus_harness.h"

namespace tovix::focus::testing {

FocusHarness::FocusHarness() {
  for (const char* name : {"code", "cursor", "pycharm", "xdg-open"})
    programs.emplace(name, "/usr/bin/" + std::string(name));
}

IDETerminalFocus::Surroundings FocusHarness::surroundings(WindowList* otherWindows) {
  return {.main = main,
          .focusQueue = focusQueue,
          .background = background,
          .appDefaults = defaults,
          .windows = otherWindows ? *otherWindows : windows,
          .processes = processes,
          .processRunner = runner,
          .findProgram = [this](std::string_view name) -> std::optional<std::filesystem::path> {
            const auto found = programs.find(name);
            if (found == programs.end()) return std::nullopt;
            return found->second;
          },
          .http = http,
          .uriScheme = [this](std::string_view bundleId) -> std::optional<std::string> {
            const auto found = schemes.find(bundleId);
            if (found == schemes.end()) return std::nullopt;
            return found->second;
          }};
}

void FocusHarness::runQueues() {
  while (focusQueue.runPending() + background.runPending() > 0) {
  }
}

std::uint32_t FocusHarness::window(std::optional<std::int32_t> pid, std::string title, std::string windowClass) {
  const auto id = static_cast<std::uint32_t>(windows.list.size() + 1);
  windows.list.push_back({.id = id, .pid = pid, .title = std::move(title), .className = std::move(windowClass)});
  return id;
}

}  // namespace tovix::focus::testing
