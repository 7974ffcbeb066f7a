#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard/agent_pages/agent_manual_command_view.h"
#include "dashboard/agent_pages/agent_preface_view.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/view_states.h"

namespace tovix::agents {
namespace {

double middleY(const ui::Rect& frame) { return frame.y + frame.height / 2; }
double right(const ui::Rect& frame) { return frame.x + frame.width; }

// The names of the symbols under `node`.
std::vector<std::string> symbols(const ui::LayoutNode& node) {
  std::vector<std::string> names;
  for (const auto* symbol : node.findAll(ui::query::role(ui::Role::symbol))) {
    names.push_back(std::get<ui::NamedContent>(symbol->node().content).name);
  }
  return names;
}

class AgentPluginViewsTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view, double width = 420) {
    return ui::layout(view, {width, 600}, measurer, {}, &states);
  }

  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
  int presses = 0;
};

TEST_F(AgentPluginViewsTest, TheCopyButtonShowsTheOwnersCopiedStateAndCopies) {
  const struct {
    bool copied;
    std::string title;
    std::string symbol;
  } cases[] = {{false, "Copy", "doc.on.doc"}, {true, "Copied", "checkmark"}};
  for (const auto& c : cases) {
    const AgentManualCommandModel model{"Run it.", "hermes plugins enable tovix", c.copied, [this] { ++presses; }};
    const auto tree = lay(AgentManualCommandView{model}.view());
    const auto* button = tree.find(ui::query::button(c.title));
    ASSERT_TRUE(button) << c.title;
    EXPECT_EQ(symbols(*button), std::vector<std::string>{c.symbol});
    EXPECT_TRUE(tree.find(ui::query::text("Manual command")));
    button->tap();
  }
  EXPECT_EQ(presses, 2);
}

TEST_F(AgentPluginViewsTest, ALongCommandStaysOnOneLineAndTheButtonKeepsItsPlace) {
  const auto place = [&](const std::string& command) {
    const auto tree = lay(AgentManualCommandView{{"Run it.", command, false, [] {}}}.view());
    const auto* text = tree.find(ui::query::text(command));
    EXPECT_EQ(text->lines().size(), 1u);
    EXPECT_LT(right(text->frame()), tree.find(ui::query::button("Copy"))->frame().x);
    return tree.find(ui::query::button("Copy"))->frame();
  };
  EXPECT_EQ(place("hermes plugins enable tovix"), place("hermes plugins enable " + std::string(300, 'x')));
}

TEST_F(AgentPluginViewsTest, ALongPrefaceWrapsAndKeepsTheButtonCentred) {
  AgentPrefaceModel model{"Install Hermes first", "Short.", "Check again", [this] { ++presses; }};
  auto tree = lay(AgentPrefaceView{model}.view());
  const double shortHeight = tree.root().content().frame().height;

  model.text = std::string(600, 'x');
  tree = lay(AgentPrefaceView{model}.view());
  EXPECT_GT(tree.find(ui::query::text(model.text))->lines().size(), 1u);
  const auto notice = tree.root().content().frame();
  EXPECT_GT(notice.height, shortHeight);
  const auto* button = tree.find(ui::query::button("Check again"));
  EXPECT_NEAR(middleY(button->frame()), middleY(notice), 0.5);
  button->tap();
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace tovix::agents
