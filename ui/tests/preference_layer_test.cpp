#include "ui/preference_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/ten_point_layout.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

const PreferenceKey<std::vector<std::string>> names{{}, [](auto all, auto next) {
                                                      all.insert(all.end(), next.begin(), next.end());
                                                      return all;
                                                    }};

TEST_F(TenPointLayout, LateLayerIsBuiltFromThePreferencesOfItsContentAndBarrierHidesThem) {
  auto listing = [](const std::vector<std::string>& all, const LayoutNode&) {
    std::vector<View> texts;
    for (const auto& n : all) texts.push_back(Text(n + "!").preference(names, {n + "?"}));
    return VStack(texts);
  };
  View inner = hidingPreference(
      overlayPreferenceValue<std::vector<std::string>>(Text("b").preference(names, {"b"}), names, listing), names);
  View page = VStack({Text("a").preference(names, {"a"}), inner});
  View outer = overlayPreferenceValue<std::vector<std::string>>(page, names, listing);
  LayoutTree tree = lay(outer, {200, 200});

  EXPECT_NE(tree.find(query::text("a!")), nullptr);
  EXPECT_NE(tree.find(query::text("b!")), nullptr);  // drawn by the inner layer only
  EXPECT_EQ(tree.findAll(query::text("b!")).size(), 1u);
  EXPECT_EQ(tree.root().preference(names), (std::vector<std::string>{"a", "a?"}));
}

}  // namespace
}  // namespace tovix::ui
