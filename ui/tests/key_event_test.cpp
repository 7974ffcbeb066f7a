#include "ui/key_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/ten_point_layout.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST_F(TenPointLayout, KeyDownGoesToTheFrontmostHandlerUntilOneSwallowsIt) {
  std::vector<std::string> calls;
  auto handler = [&](std::string name, bool swallows) {
    return [&calls, name, swallows](const KeyEvent& e) {
      calls.push_back(name + std::to_string(e.keyCode));
      return swallows;
    };
  };
  View view =
      ZStack({onKeyDown(Text("back"), handler("back", true)), onKeyDown(Text("front"), handler("front", false))});
  LayoutTree tree = lay(view, {100, 100});
  EXPECT_TRUE(dispatchKeyDown(tree.root(), {53, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"front53", "back53"}));
  EXPECT_FALSE(dispatchKeyDown(lay(Text("none"), {100, 100}).root(), {53, 0}));
}

}  // namespace
}  // namespace tovix::ui
