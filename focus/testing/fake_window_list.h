#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "focus/window_list.h"

namespace tovix::focus::testing {

// A desktop of made-up windows whose window manager activates every window
// it is asked to, except those it is told to refuse.
class FakeWindowList final : public WindowList {
 public:
  std::vector<WindowInfo> windows() override { return list; }
  bool activate(std::uint32_t windowId) override {
    requested.push_back(windowId);
    if (refused.contains(windowId)) return false;
    active = windowId;
    return true;
  }

  // Bottom to top.
  std::vector<WindowInfo> list;
  std::set<std::uint32_t> refused;
  std::vector<std::uint32_t> requested;
  std::optional<std::uint32_t> active;
};

}  // namespace tovix::focus::testing
