#include <gtest/gtest.h>

#include <string>

#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

const EnvironmentKey<std::string> accent{"none"};
const EnvironmentKey<int> level{0};

class UiEnvironmentReader : public ::testing::Test {
 protected:
  LayoutTree lay(const View& view) { return layout(view, {200, 100}, measurer_, Environment{.font = Font{"", 10}}); }

 private:
  testing::FixedTextMeasurer measurer_;
};

View showAccent() {
  return EnvironmentReader([](const Environment& e) { return Text(e[accent] + " " + std::to_string(e[level])); });
}

TEST_F(UiEnvironmentReader, SeesKeyedValuesWrittenAboveItAndDefaultsElsewhere) {
  const LayoutTree tree = lay(VStack({
      showAccent(),
      showAccent().environment(accent, std::string("orange")),
      VStack({showAccent().environment(level, 2)}).environment(accent, std::string("ink")).environment(level, 1),
  }));
  for (const char* shown : {"none 0", "orange 0", "ink 2"}) {
    EXPECT_NE(tree.find(query::text(shown)), nullptr) << shown;
  }
}

TEST_F(UiEnvironmentReader, TakesTheSizeAndPlaceOfTheViewItBuilds) {
  const LayoutTree tree = lay(HStack({.spacing = 0}, {Text("ab"), showAccent()}));
  const LayoutNode* shown = tree.find(query::text("none 0"));
  ASSERT_NE(shown, nullptr);
  const LayoutNode* reader = shown->parent();
  EXPECT_EQ(reader->role(), Role::environmentReader);
  EXPECT_EQ(reader->frame(), shown->frame());
  EXPECT_EQ(shown->frame().width, 30);  // 6 characters of 5
  EXPECT_EQ(shown->frame().x, tree.find(query::text("ab"))->frame().x + 10);
}

TEST_F(UiEnvironmentReader, SeesFocusAndDisabledState) {
  auto state = [](const Environment& e) {
    return Text(std::string(e.isFocused ? "focused" : "unfocused") + (e.disabled ? " disabled" : ""));
  };
  const LayoutTree tree = lay(VStack({
      EnvironmentReader(state),
      EnvironmentReader(state).focused(true),
      EnvironmentReader(state).focused(true).disabled(true),
  }));
  for (const char* shown : {"unfocused", "focused", "focused disabled"}) {
    EXPECT_NE(tree.find(query::text(shown)), nullptr) << shown;
  }
}

TEST_F(UiEnvironmentReader, ButtonLabelBuiltByAReaderStillTaps) {
  int taps = 0;
  const LayoutTree tree =
      lay(Button(EnvironmentReader([](const Environment&) { return Text("Go"); }), [&] { ++taps; }));
  const LayoutNode* button = tree.find(query::button("Go"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(tree.tap({button->frame().x + 1, button->frame().y + 1}));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tovix::ui
