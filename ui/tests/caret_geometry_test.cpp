#include "ui/caret_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/binding.h"
#include "ui/modifier.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_field.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::blue;

// A field 10 points in from the corner of a window it fills, with 10-point text: 5 points
// per character and 12 per line.
class UiCaretGeometry : public ::testing::Test {
 protected:
  std::optional<CaretGeometry> geometry(const std::optional<TextEditing>& editing, bool multiline = false,
                                        bool selectsAll = false) {
    const View field = TextField({.placeholder = "Name",
                                  .text = Binding<std::string>::to(text),
                                  .isFocused = Binding<bool>::to(focused),
                                  .multiline = multiline,
                                  .selectsAllOnFocus = selectsAll})
                           .padding(10);
    const LayoutTree tree = layout(field, {200, 32}, measurer_, {.font = Font{"", 10}});
    return caretGeometry(tree, editing, measurer_, blue);
  }

  std::string text = "hello";
  bool focused = true;

 private:
  testing::FixedTextMeasurer measurer_;
};

TEST_F(UiCaretGeometry, PlacesTheCaretAndSelectionByTheMeasuredText) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<TextEditing> editing;
    bool multiline;
    bool selectsAll;
    Rect caret;
    std::vector<Rect> selection;
  };
  const std::vector<Case> cases = {
      {"caret inside", "hello", TextEditing{"hello", 2, 2}, false, false, {20, 10, 1.5, 12}, {}},
      {"selection backwards", "hello", TextEditing{"hello", 1, 4}, false, false, {15, 10, 1.5, 12}, {{15, 10, 15, 12}}},
      {"stale editing: caret at the end", "hello", TextEditing{"help", 1, 1}, false, false, {35, 10, 1.5, 12}, {}},
      {"fresh focus selecting all", "hello", std::nullopt, false, true, {35, 10, 1.5, 12}, {{10, 10, 25, 12}}},
      {"empty text behind a placeholder", "", std::nullopt, false, false, {10, 10, 1.5, 12}, {}},
      {"multi-byte characters", "\xC3\xA9t\xC3\xA9", TextEditing{"\xC3\xA9t\xC3\xA9", 3, 3}, false, false,
       {20, 10, 1.5, 12}, {}},
      {"selection over a line break", "ab\ncd", TextEditing{"ab\ncd", 4, 1}, true, false, {15, 22, 1.5, 12},
       {{15, 10, 8, 12}, {10, 22, 5, 12}}},
  };
  for (const Case& c : cases) {
    text = c.text;
    const auto found = geometry(c.editing, c.multiline, c.selectsAll);
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(found->caret, c.caret) << c.name;
    EXPECT_EQ(found->selection, c.selection) << c.name;
    EXPECT_EQ(found->color, blue) << c.name << ": the primary colour without a foreground colour";
  }
}

TEST_F(UiCaretGeometry, NothingWithoutAFocusedField) {
  focused = false;
  EXPECT_FALSE(geometry(TextEditing{"hello", 2, 2}));
}

TEST_F(UiCaretGeometry, DrawsTheSelectionBehindTheTextAndTheCaretInFront) {
  const Color red = Color::rgb8(255, 0, 0);
  testing::FixedTextMeasurer measurer;
  const View view = VStack({Text("above"), TextField({.text = Binding<std::string>::to(text),
                                                      .isFocused = Binding<bool>::to(focused)})
                                               .foregroundColor(red)});
  const LayoutTree tree = layout(view, {200, 100}, measurer, {.font = Font{"", 10}});
  DisplayList list = record(tree.root());
  const auto found = caretGeometry(tree, TextEditing{"hello", 5, 0}, measurer, blue);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->color, red);
  drawCaret(list, *found);

  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(std::get<draw::TextRun>(list.commands[0]).text, "above");
  const auto& selection = std::get<draw::Fill>(list.commands[1]);
  EXPECT_EQ(selection.path, shapePath({}, found->selection.at(0)));
  EXPECT_LT(selection.color.opacity, 1);
  EXPECT_EQ(std::get<draw::TextRun>(list.commands[2]).text, "hello");
  EXPECT_EQ(std::get<draw::Fill>(list.commands[3]), (draw::Fill{shapePath({}, found->caret), red}));
}

}  // namespace
}  // namespace tovix::ui
