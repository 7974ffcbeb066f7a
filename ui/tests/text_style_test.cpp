#include "ui/text_style.h"

#include <gtest/gtest.h>

#include <optional>

#include "ui/tests/ten_point_layout.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST_F(TenPointLayout, TextCaseAndTrackingShapeTheShownLines) {
  View label = Text("Agents · ÉTÉ été").transformEnvironment([](Environment& e) {
    e.set(textCase, std::optional(TextCase::uppercase));
    e.set(tracking, 1.0);
  });
  LayoutTree tree = lay(label, {300, 40});
  const LayoutNode* text = tree.find(query::text("Agents · ÉTÉ été"));
  EXPECT_EQ(text->lines().front().text, "AGENTS · ÉTÉ ÉTÉ");
  EXPECT_EQ(text->frame().width, 16 * 6);  // 5 per character plus 1 of tracking
  // A case set to none inside cancels the one outside.
  View inner = Text("Home").transformEnvironment([](Environment& e) { e.set(textCase, std::optional<TextCase>()); });
  View outer = inner.transformEnvironment([](Environment& e) { e.set(textCase, std::optional(TextCase::uppercase)); });
  EXPECT_EQ(lay(outer, {300, 40}).find(query::text("Home"))->lines().front().text, "Home");
}

}  // namespace
}  // namespace tovix::ui
