#include "mascot/behavior/control_source.h"

#include <gtest/gtest.h>

namespace tovix::mascot {
namespace {

TEST(ControlSource, TrimsOrFallsBack) {
  struct Case {
    std::optional<std::string_view> raw;
    std::string_view fallback;
    std::string value;
    bool codex;
  };
  const Case cases[] = {
      {" codex \n", "internal", "codex", true},
      {"\tcodex-desktop", "unknown", "codex-desktop", true},
      {"   ", "internal", "internal", false},
      {std::nullopt, "unknown", "unknown", false},
      {"", "unknown", "unknown", false},
      {"claude-code", "unknown", "claude-code", false},
  };
  for (const auto& c : cases) {
    const ControlSource source(c.raw, c.fallback);
    EXPECT_EQ(source.value(), c.value) << c.value;
    EXPECT_EQ(source.isCodexAgent(), c.codex) << c.value;
  }
}

}  // namespace
}  // namespace tovix::mascot
