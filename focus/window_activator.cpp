#include "focus/window_activator.h"

#include <vector>

#include "focus/codex_interactive_bridge.h"
#include "platform/text.h"

namespace tovix::focus {

namespace {

// The topmost of `windows` that `fits`.
template <typename Fits>
const WindowInfo* topmost(const std::vector<WindowInfo>& windows, Fits fits) {
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (fits(*window)) return &*window;
  }
  return nullptr;
}

bool titleHolds(const WindowInfo& window, std::string_view text) {
  return window.title.find(text) != std::string::npos;
}

}  // namespace

bool WindowActivator::activateProcess(std::int32_t pid) {
  if (pid <= 0) return false;
  const auto windows = windows_.windows();
  const auto* window = topmost(windows, [&](const WindowInfo& candidate) { return candidate.pid == pid; });
  return window && windows_.activate(window->id);
}

bool WindowActivator::activateApplication(std::string_view program) {
  const auto windows = windows_.windows();
  const auto* window = topmost(windows, [&](const WindowInfo& candidate) { return ownedBy(candidate, program); });
  return window && windows_.activate(window->id);
}

bool WindowActivator::activateFirstApplication(std::span<const std::string_view> programs) {
  const auto windows = windows_.windows();
  for (const auto program : programs) {
    const auto* window = topmost(windows, [&](const WindowInfo& candidate) { return ownedBy(candidate, program); });
    if (window) return windows_.activate(window->id);
  }
  return false;
}

bool WindowActivator::raiseWindowByTitle(std::string_view program, std::string_view titleContains) {
  const auto windows = windows_.windows();
  const auto* window = topmost(windows, [&](const WindowInfo& candidate) {
    return titleHolds(candidate, titleContains) && ownedBy(candidate, program);
  });
  return window && windows_.activate(window->id);
}

bool WindowActivator::activateShellWindow(std::int32_t shellPid, const std::optional<std::string>& titleHint) {
  const auto windows = windows_.windows();
  auto current = shellPid;
  for (int step = 0; step <= CodexInteractiveBridge::kMaxAncestorSteps && current > 1; ++step) {
    const auto owns = [&](const WindowInfo& candidate) { return candidate.pid == current; };
    if (const auto* window = topmost(windows, owns)) {
      if (titleHint && !titleHint->empty()) {
        if (const auto* titled = topmost(windows, [&](const WindowInfo& candidate) {
              return owns(candidate) && titleHolds(candidate, *titleHint);
            }))
          window = titled;
      }
      return windows_.activate(window->id);
    }
    const auto status = processes_.status(current);
    if (!status) return false;
    current = status->parentPid;
  }
  return false;
}

bool WindowActivator::ownedBy(const WindowInfo& window, std::string_view program) const {
  if (program.empty()) return false;
  if (window.pid) {
    if (const auto names = processes_.programNames(*window.pid); names && names->is(program)) return true;
  }
  const auto wanted = platform::lowercasedForMatching(program);
  return platform::lowercasedForMatching(window.instanceName) == wanted ||
         platform::lowercasedForMatching(window.className) == wanted;
}

}  // namespace tovix::focus
