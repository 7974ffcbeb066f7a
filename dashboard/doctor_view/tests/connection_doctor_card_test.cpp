#include "dashboard/doctor_view/connection_doctor_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard/kit/window_modal_layer.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/view_states.h"

namespace tovix::doctor {
namespace {

using Status = agents::HookCheck::Status;
using Phase = ConnectionDoctorCardModel::Phase;

agents::HookCheck row(std::string id, Status status) { return {id, id + " name", status, id + " message", true}; }

ConnectionDoctorCardModel results(std::vector<agents::HookCheck> rows) {
  return {.phase = Phase::results, .checks = std::move(rows)};
}

class ConnectionDoctorCardTest : public ::testing::Test {
 protected:
  ConnectionDoctorCardTest() {
    actions = {.close = [this] { calls.push_back("close"); },
               .repair = [this] { calls.push_back("repair"); },
               .run = [this] { calls.push_back("run"); },
               .sendReport = [this] { calls.push_back("send"); },
               .copyCode = [this](const std::string& code) { calls.push_back("copy " + code); },
               .reviewReport = [this] { calls.push_back("review"); },
               .hideReport = [this] { calls.push_back("hide"); },
               .copyReport = [this] { calls.push_back("copy report"); }};
  }

  ui::LayoutTree lay(const ConnectionDoctorCardModel& model) {
    return ui::layout(dashboard::windowModalLayer(ConnectionDoctorCard{model, actions}.view()), {700, 1000}, measurer,
                      {}, &states);
  }

  ConnectionDoctorCardActions actions;
  std::vector<std::string> calls;
  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
};

TEST(ConnectionDoctorCardModelTest, CountsAndSummaryComeFromTheResultsOnly) {
  const struct {
    ConnectionDoctorCardModel model;
    int errors;
    int warnings;
    bool hasIssues;
    std::string summary;
  } cases[] = {
      {results({row("a", Status::ok), row("b", Status::ok)}), 0, 0, false, "0 errors, 0 warnings"},
      {results({row("a", Status::error), row("b", Status::ok)}), 1, 0, true, "1 error, 0 warnings"},
      {results({row("a", Status::warning)}), 0, 1, true, "0 errors, 1 warning"},
      {results({row("a", Status::error), row("b", Status::error), row("c", Status::warning), row("d", Status::warning),
                row("e", Status::warning)}),
       2, 3, true, "2 errors, 3 warnings"},
      {{.phase = Phase::running, .checks = {row("a", Status::error)}}, 0, 0, false, "0 errors, 0 warnings"},
      {{.phase = Phase::notRun, .checks = {row("a", Status::warning)}}, 0, 0, false, "0 errors, 0 warnings"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.model.errorCount(), c.errors) << c.summary;
    EXPECT_EQ(c.model.warningCount(), c.warnings) << c.summary;
    EXPECT_EQ(c.model.hasIssues(), c.hasIssues) << c.summary;
    EXPECT_EQ(c.model.summaryText(), c.summary);
  }
}

TEST_F(ConnectionDoctorCardTest, FooterFollowsEachStateOfTheCard) {
  auto sending = results({row("a", Status::error)});
  sending.isSendingReport = true;
  auto repairing = results({row("a", Status::warning)});
  repairing.isRepairing = true;
  auto sent = results({row("a", Status::ok)});
  sent.reportCode = "AB12CD";
  auto failed = results({row("a", Status::error)});
  failed.reportError = true;
  const struct {
    const char* state;
    ConnectionDoctorCardModel model;
    std::string run;
    bool disabled;
    // The repair button's title; empty when it is not offered.
    std::string repair;
    // The report control's title; empty when the report area is empty.
    std::string report;
  } cases[] = {
      {"opening", {}, "Run Diagnostics", true, "", ""},
      {"no checks", {.phase = Phase::notRun}, "Run Diagnostics", false, "", ""},
      {"all ok", results({row("a", Status::ok)}), "Re-run", false, "", "Review report..."},
      {"warning", results({row("a", Status::warning)}), "Re-run", false, "Repair All", "Review report..."},
      {"sending", sending, "Re-run", true, "Repair All", "Sending..."},
      {"repairing", repairing, "Re-run", true, "Repairing...", "Review report..."},
      {"sent", sent, "Re-run", false, "", ""},
      {"send failed", failed, "Re-run", false, "Repair All", "Review report..."},
  };
  for (const auto& c : cases) {
    const auto tree = lay(c.model);
    const auto* run = tree.find(ui::query::button(c.run));
    ASSERT_TRUE(run) << c.state;
    EXPECT_EQ(run->disabled(), c.disabled) << c.state;
    const auto* repair = tree.find(ui::query::button(c.repair.empty() ? "Repair All" : c.repair));
    EXPECT_EQ(repair != nullptr, !c.repair.empty()) << c.state;
    if (repair) EXPECT_EQ(repair->disabled(), c.disabled) << c.state;
    if (!c.report.empty()) {
      const auto* report = tree.find(ui::query::button(c.report));
      ASSERT_TRUE(report) << c.state;
      EXPECT_EQ(report->disabled(), c.model.isSendingReport) << c.state;
    } else {
      EXPECT_FALSE(tree.find(ui::query::button("Review report..."))) << c.state;
    }
    EXPECT_EQ(tree.find(ui::query::text("Couldn't send that. Check your connection?")) != nullptr,
              c.model.reportError)
        << c.state;
  }
}

TEST_F(ConnectionDoctorCardTest, BodyShowsThePlaceholdersOrTheRowsInOrderWithTheirSummary) {
  EXPECT_TRUE(lay({}).find(ui::query::text("Running diagnostics...")));
  EXPECT_TRUE(lay({.phase = Phase::notRun}).find(ui::query::text("Click Run to start diagnostics")));

  auto model = results({row("b", Status::warning), row("a", Status::error), row("c", Status::ok)});
  model.repairError = "Grok Build: settings are not writable";
  const auto tree = lay(model);
  const auto* first = tree.find(ui::query::text("b name"));
  const auto* second = tree.find(ui::query::text("a name"));
  ASSERT_TRUE(first && second && tree.find(ui::query::text("c message")));
  EXPECT_LT(first->frame().y, second->frame().y);
  EXPECT_LT(first->frame().height, 20) << "each row takes the card's width";
  EXPECT_TRUE(tree.find(ui::query::text("1 error, 1 warning")));
  EXPECT_EQ(tree.findAll(ui::query::accessibilityLabel("Error")).size(), 2u) << "a row and the summary";
  EXPECT_EQ(tree.findAll(ui::query::accessibilityLabel("Warning")).size(), 1u);
  EXPECT_EQ(tree.findAll(ui::query::accessibilityLabel("OK")).size(), 1u);
  EXPECT_TRUE(tree.find(ui::query::text("Repair could not finish:")));
  EXPECT_TRUE(tree.find(ui::query::text("Grok Build: settings are not writable")));

  EXPECT_TRUE(lay(results({row("a", Status::ok)})).find(ui::query::text("All checks passed")));
}

TEST_F(ConnectionDoctorCardTest, ListKeepsItsHeightHoweverManyRows) {
  std::vector<agents::HookCheck> many;
  for (int index = 0; index < 30; ++index) many.push_back(row("row" + std::to_string(index), Status::ok));
  const double few = lay(results({row("a", Status::ok)})).find(ui::query::button("Re-run"))->frame().y;
  EXPECT_EQ(lay(results(many)).find(ui::query::button("Re-run"))->frame().y, few);
}

TEST_F(ConnectionDoctorCardTest, ControlsCallTheirActions) {
  auto sent = results({row("a", Status::error)});
  sent.reportCode = "AB12CD";
  auto tree = lay(sent);
  ASSERT_TRUE(tree.find(ui::query::text("Report sent")));
  tree.find(ui::query::button("Copy the report code"))->tap();
  tree.find(ui::query::button("Repair All"))->tap();
  tree.find(ui::query::button("Re-run"))->tap();
  tree.find(ui::query::button("Close"))->tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"copy AB12CD", "repair", "run", "close"}));

  calls.clear();
  lay(results({row("a", Status::ok)})).find(ui::query::button("Review report..."))->tap();
  auto reviewing = results({row("a", Status::ok)});
  reviewing.reviewedReport = "{\"checks\": []}";
  reviewing.canSendReport = true;
  tree = lay(reviewing);
  EXPECT_TRUE(tree.find(ui::query::text("{\"checks\": []}")));
  tree.find(ui::query::button("Copy"))->tap();
  tree.find(ui::query::button("Send"))->tap();
  tree.find(ui::query::button("Hide report"))->tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"review", "copy report", "send", "hide"}));
}

TEST_F(ConnectionDoctorCardTest, ReviewWithoutAnAddressOffersOnlyCopy) {
  auto reviewing = results({row("a", Status::ok)});
  reviewing.reviewedReport = "{}";
  const auto tree = lay(reviewing);
  EXPECT_TRUE(tree.find(ui::query::button("Copy")));
  EXPECT_FALSE(tree.find(ui::query::button("Send")));
  EXPECT_TRUE(tree.find(ui::query::text("No report address is set, so this report can be copied but not sent.")));

  reviewing.canSendReport = true;
  reviewing.isSendingReport = true;
  EXPECT_TRUE(lay(reviewing).find(ui::query::button("Send"))->disabled());
}

}  // namespace
}  // namespace tovix::doctor
