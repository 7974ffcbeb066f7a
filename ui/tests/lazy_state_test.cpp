#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/state.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// Counts the values it made that are still alive.
struct Made {
  explicit Made(int& alive) : alive(alive) { ++alive; }
  ~Made() { --alive; }
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;
  int& alive;
};

class UiLazyState : public ::testing::Test {
 protected:
  UiLazyState() {
    connection_ = states_.changed().connect([this] { ++renders_; });
  }

  LayoutTree lay(const View& view) { return layout(view, {100, 100}, measurer_, {}, &states_); }

  // A text showing the number of the value made for it, which a tap raises.
  View numbered() {
    return WithLazyState<int>(
        [this] { return ++made_; },
        [](const State<int>& number) {
          return Text("n=" + std::to_string(*number)).onTapGesture([number] { number.set(*number + 100); });
        });
  }

  ViewStates states_;
  int made_ = 0;
  int renders_ = 0;
  testing::FixedTextMeasurer measurer_;

 private:
  platform::ScopedConnection connection_;
};

TEST_F(UiLazyState, TheInitialValueIsMadeOnceWhenTheViewIsFirstShownAndKeptWhileItIs) {
  LayoutTree tree = lay(numbered());
  tree = lay(numbered());
  EXPECT_EQ(made_, 1) << "built again, not made again";
  EXPECT_NE(tree.find(query::text("n=1")), nullptr);
  EXPECT_EQ(renders_, 0) << "making the value asks for no render";

  tree.find(query::text("n=1"))->tap();
  EXPECT_EQ(renders_, 1);
  tree = lay(numbered());
  EXPECT_NE(tree.find(query::text("n=101")), nullptr) << "set like any state";
  EXPECT_EQ(made_, 1);

  tree = lay(Text("elsewhere"));
  tree = lay(numbered());
  EXPECT_EQ(made_, 2) << "shown again, it starts over";
  EXPECT_NE(tree.find(query::text("n=2")), nullptr);
}

TEST_F(UiLazyState, TheBindingReadsAndWritesTheMadeValue) {
  int seen = 0;
  LayoutTree tree =
      lay(WithLazyState<int>([] { return 7; },
                             [&seen](const State<int>& number) {
                               const Binding<int> binding = number.binding();
                               seen = binding();
                               return Text(std::to_string(*number)).onTapGesture([binding] { binding.set(8); });
                             }));
  EXPECT_EQ(seen, 7);
  tree.find(query::text("7"))->tap();
  tree = lay(WithLazyState<int>([] { return 7; },
                                [&seen](const State<int>& number) {
                                  seen = number.binding()();
                                  return Text(std::to_string(*number));
                                }));
  EXPECT_EQ(seen, 8);
}

TEST_F(UiLazyState, TheMadeValueIsDroppedWithTheCellOfAViewNoLongerShown) {
  int alive = 0;
  const auto holder = [&alive] {
    return WithLazyState<std::shared_ptr<Made>>([&alive] { return std::make_shared<Made>(alive); },
                                                [](const State<std::shared_ptr<Made>>&) { return Text("held"); });
  };
  LayoutTree tree = lay(holder());
  tree = lay(holder());
  EXPECT_EQ(alive, 1);
  tree = lay(Text("gone"));
  EXPECT_EQ(alive, 0);
}

TEST_F(UiLazyState, APlainStateAtTheSamePlaceIsAnotherState) {
  LayoutTree tree = lay(numbered());
  tree = lay(WithState<int>(5, [](const State<int>& number) { return Text("plain=" + std::to_string(*number)); }));
  EXPECT_NE(tree.find(query::text("plain=5")), nullptr);
  tree = lay(numbered());
  EXPECT_EQ(made_, 2);
}

TEST_F(UiLazyState, WithoutAStoreEveryLayoutMakesTheValue) {
  LayoutTree tree = layout(numbered(), {100, 100}, measurer_);
  tree = layout(numbered(), {100, 100}, measurer_);
  EXPECT_EQ(made_, 2);
  EXPECT_NE(tree.find(query::text("n=2")), nullptr);
}

}  // namespace
}  // namespace tovix::ui
