#include "apps/surface_layout/tovix_surface_definition.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace tovix::apps {
namespace {

using Scope = TovixSurfaceShortcutScope;
using Policy = TovixSurfaceShortcutPolicy;

TovixSurfaceDefinition make(std::string id, Scope scope, Policy shortcuts) {
  return TovixSurfaceDefinition(std::move(id), TovixSurfaceArchetype::notice, TovixSurfaceKeyboardPolicy::passive,
                                TovixSurfaceCardinality::stack(3), scope, shortcuts);
}

TEST(TovixSurfaceDefinitionTest, KeepsItsFieldsWithTheIdAsGiven) {
  const auto definition = make(" host.toast\n", Scope::visible, Policy(0x342C));
  EXPECT_EQ(definition.id(), " host.toast\n");
  EXPECT_EQ(definition.archetype(), TovixSurfaceArchetype::notice);
  EXPECT_EQ(definition.keyboardPolicy(), TovixSurfaceKeyboardPolicy::passive);
  EXPECT_EQ(definition.cardinality(), TovixSurfaceCardinality::stack(3));
  EXPECT_EQ(definition.shortcutScope(), Scope::visible);
  EXPECT_EQ(definition.shortcuts(), Policy(0x342C));
}

TEST(TovixSurfaceDefinitionTest, RejectsABlankId) {
  for (const std::string id : {"", " ", "\t\r\n", "\u00A0\u2028 ", "\u3000"}) {
    EXPECT_THROW(make(id, Scope::none, Policy()), std::invalid_argument) << "id \"" << id << "\"";
  }
  EXPECT_NO_THROW(make("x", Scope::none, Policy()));
}

TEST(TovixSurfaceDefinitionTest, NeedsShortcutsExactlyWhenTheScopeIsNotNone) {
  struct Case {
    Scope scope;
    Policy shortcuts;
    bool valid;
  };
  const Case cases[] = {
      {Scope::none, Policy(), true},
      {Scope::none, Policy::exit, false},
      {Scope::modal, Policy(), false},
      {Scope::focused, Policy(), false},
      {Scope::modal, Policy(0x2D3F), true},
      {Scope::attention, Policy::escapeKey | Policy::exit, true},
  };
  for (const auto& c : cases) {
    const auto build = [&] { make("host.test", c.scope, c.shortcuts); };
    if (c.valid) {
      EXPECT_NO_THROW(build()) << "scope " << int(c.scope) << " shortcuts " << c.shortcuts.rawValue();
    } else {
      EXPECT_THROW(build(), std::invalid_argument)
          << "scope " << int(c.scope) << " shortcuts " << c.shortcuts.rawValue();
    }
  }
}

TEST(TovixSurfaceDefinitionTest, ParticipationTakesTheDefinitionAndTheAttention) {
  const auto definition = make("host.toast", Scope::visible, Policy(0x342C));
  const TovixSurfaceAttention attention{TovixAppSurfaceAttentionMode::background, 40};
  EXPECT_EQ(definition.participation(attention),
            (TovixSurfaceParticipation{.id = "host.toast",
                                       .archetype = TovixSurfaceArchetype::notice,
                                       .attention = attention,
                                       .cardinality = TovixSurfaceCardinality::stack(3)}));
}

TEST(TovixSurfaceDefinitionTest, ParticipationNeedsAFinitePriorityFrom0To100) {
  const auto definition = make("host.toast", Scope::none, Policy());
  const auto withPriority = [&](double priority) {
    return definition.participation({TovixAppSurfaceAttentionMode::interrupt, priority});
  };
  for (const double valid : {0.0, -0.0, 55.5, 100.0}) {
    EXPECT_NO_THROW(withPriority(valid)) << valid;
  }
  for (const double invalid : {-0.01, 100.5, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(withPriority(invalid), std::invalid_argument) << invalid;
  }
}

}  // namespace
}  // namespace tovix::apps
