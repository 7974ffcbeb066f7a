#pragma once

#include <gtest/gtest.h>

#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::ui {

// Lays views out with 10-point text: 5 points per character, 12 per line.
class TenPointLayout : public ::testing::Test {
 protected:
  LayoutTree lay(const View& view, Size window) { return layout(view, window, measurer_, environment_); }

 private:
  testing::FixedTextMeasurer measurer_;
  Environment environment_{.font = Font{"", 10}};
};

}  // namespace tovix::ui
