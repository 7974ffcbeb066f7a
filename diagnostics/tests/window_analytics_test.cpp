#include "diagnostics/window_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "diagnostics/window_entrypoint.h"

namespace tovix::diagnostics {
namespace {

// Every raw value is unique snake case and reads back as its case; other
// texts read as nothing.
template <class E, std::size_t N, class Parse>
void expectVocabulary(const std::array<E, N>& all, Parse parse, std::size_t count) {
  EXPECT_EQ(N, count);
  std::set<std::string_view> names;
  for (const auto value : all) {
    const auto name = rawValue(value);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos) << name;
    EXPECT_EQ(parse(name), value) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), count);
  for (const std::string_view unknown : {"", "openFormwell", "Top_bar", "unknown_value"}) {
    EXPECT_EQ(parse(unknown), std::nullopt) << unknown;
  }
}

TEST(WindowAnalytics, VocabulariesAreClosedSnakeCaseLists) {
  expectVocabulary(allWindowActions(), windowActionFromRawValue, 61);
  expectVocabulary(allWindowSurfaces(), windowSurfaceFromRawValue, 31);
  expectVocabulary(allWindowEntrypoints(), windowEntrypointFromRawValue, 19);
  expectVocabulary(allWindowActionKeys(), windowActionKeyFromRawValue, 50);

  EXPECT_EQ(windowActionFromRawValue("open_formwell"), WindowAction::openFormwell);
  EXPECT_EQ(rawValue(WindowAction::openMascotCanvas), "open_mascot_canvas");
  EXPECT_EQ(rawValue(WindowSurface::agentsCardEmpty), "agents_card_empty");
  EXPECT_EQ(rawValue(WindowEntrypoint::onboardingComplete), "onboarding_complete");
  EXPECT_EQ(rawValue(WindowActionKey::overlayWasOff), "overlay_was_off");
  EXPECT_EQ(allWindowActions().back(), WindowAction::uninstall);
}

TEST(WindowAnalytics, BuildersOwnKeysNeverCollideWithExtrasExceptPage) {
  for (const std::string_view key : {"action", "place", "from_section", "to_section", "from_page", "entrypoint"}) {
    EXPECT_EQ(windowActionKeyFromRawValue(key), std::nullopt) << key;
  }
  EXPECT_EQ(windowActionKeyFromRawValue("page"), WindowActionKey::page);
}

TEST(WindowAnalytics, KeepsOnlyValuesOfTheKnownTypes) {
  using K = WindowActionKey;
  const WindowAnalytics::Extras extras = {
      {K::surface, WindowSurface::agentsCardFooter},
      {K::agent, std::string("codex")},
      {K::kind, "literal"},
      {K::on, true},
      {K::rowIndex, 3},
      {K::savedCount, std::int64_t{40}},
      {K::reactions, std::vector<std::string>{"wave", "nod"}},
      {K::plannedMinutes, 2.5},
      {K::moment, std::chrono::system_clock::time_point{}},
      {K::result, WindowAction::diagnose},
  };
  const AnalyticsProperties expected = {
      {"surface", "agents_card_footer"},
      {"agent", "codex"},
      {"kind", "literal"},
      {"on", true},
      {"row_index", 3},
      {"saved_count", 40},
      {"reactions", {"wave", "nod"}},
  };
  EXPECT_EQ(WindowAnalytics::sanitized(extras), expected);
}

TEST(WindowAnalytics, BuildsTheThreeEventsProperties) {
  using K = WindowActionKey;
  EXPECT_EQ(WindowAnalytics::clickProperties(WindowAction::diagnose, "agents",
                                             {{K::surface, WindowSurface::agentAlert}, {K::moment, 1.5}}),
            (AnalyticsProperties{{"surface", "agent_alert"}, {"action", "diagnose"}, {"place", "agents"}}));

  EXPECT_EQ(WindowAnalytics::navProperties("home", "agents", "rail",
                                           {{K::runningCount, 2}, {K::status, std::string("state")}},
                                           {{K::status, std::string("extra")}}),
            (AnalyticsProperties{{"running_count", 2},
                                 {"status", "extra"},
                                 {"from_section", "home"},
                                 {"to_section", "agents"},
                                 {"entrypoint", "rail"}}));

  EXPECT_EQ(WindowAnalytics::settingsPageProperties("general", "shortcuts", "settings_tabs",
                                                    {{K::page, std::string("stale")}, {K::on, false}}),
            (AnalyticsProperties{
                {"on", false}, {"from_page", "general"}, {"page", "shortcuts"}, {"entrypoint", "settings_tabs"}}));
}

TEST(WindowAnalytics, RouteInfoHasASurfaceOnlyWhenGiven) {
  using Info = std::map<std::string, std::string>;
  EXPECT_EQ(WindowAnalytics::routeInfo(WindowAction::diagnose, std::nullopt), (Info{{"entrypoint", "diagnose"}}));
  EXPECT_EQ(WindowAnalytics::routeInfo(WindowAction::openFlow, WindowSurface::flowCard),
            (Info{{"entrypoint", "open_flow"}, {"surface", "flow_card"}}));
}

}  // namespace
}  // namespace tovix::diagnostics
