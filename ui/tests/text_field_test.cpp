#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/binding.h"
#include "ui/tests/ten_point_layout.h"

namespace tovix::ui {
namespace {

TEST_F(TenPointLayout, TextFieldShowsPlaceholderWhileEmptyAndTakesTheOfferedWidth) {
  std::string text;
  bool focused = false;
  int submitted = 0;
  auto field = [&] {
    return TextField({"Name", Binding<std::string>::to(text), Binding<bool>::to(focused), [&] { ++submitted; }})
        .id("field");
  };
  LayoutTree empty = lay(field(), {120, 100});
  const LayoutNode* node = empty.find(query::id("field"));
  EXPECT_EQ(node->frame().size(), (Size{120, 12}));
  EXPECT_NE(empty.find(query::text("Name")), nullptr);
  const TextFieldLayout* input = textFieldOf(*node);
  ASSERT_NE(input, nullptr);
  input->setFocused(true);
  input->edit("Pim");
  input->submit();
  EXPECT_TRUE(focused);
  EXPECT_EQ(submitted, 1);
  EXPECT_NE(lay(field(), {120, 100}).find(query::text("Pim")), nullptr);
}

}  // namespace
}  // namespace tovix::ui
