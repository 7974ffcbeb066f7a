#include "dashboard/doctor_view/connection_doctor_view.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dashboard/kit/window_modal_layer.h"
#include "doctor/testing/doctor_test_fixture.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/testing/in_memory_clipboard.h"
#include "ui/view_states.h"

namespace tovix::doctor {
namespace {

using diagnostics::WindowAction;
using diagnostics::WindowActionKey;
using Phase = ConnectionDoctorCardModel::Phase;
using Status = agents::HookCheck::Status;

constexpr const char* kReportsUrl = "https://reports.example/api/debug-reports";

// Holds every request until the test opens the gate, then answers as `answers` does.
class GatedHttpClient final : public platform::HttpClient {
 public:
  explicit GatedHttpClient(platform::HttpClient& answers) : answers_(answers), opened_(gate_.get_future().share()) {}
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    if (request.url == kReportsUrl) opened_.wait();
    return answers_.perform(request);
  }
  void open() { gate_.set_value(); }

 private:
  platform::HttpClient& answers_;
  std::promise<void> gate_;
  std::shared_future<void> opened_;
};

class ConnectionDoctorViewTest : public testing::DoctorTestFixture {
 protected:
  ConnectionDoctorViewTest() {
    for (auto integration : kAllIntegrations) paused.insert(std::string(rawValue(integration)));
    installers.hookProgramChecks = [] {
      return std::vector<agents::HookCheck>{{"binary_installed", "Agent link", Status::ok, "Installed", true}};
    };
    notices = {.totalCount = [] { return std::int64_t{1}; },
               .latest = [this] { return LatestNotice{loop.clock().now() - 30, "task_completed"}; }};
    http.body = R"({"short_code": "AB12CD"})";
  }

  ConnectionDoctorView& view() {
    if (!view_) {
      view_ = std::make_unique<ConnectionDoctorView>(
          ConnectionDoctorView::Services{
              .main = loop,
              .makeDoctor =
                  [this] {
                    ++doctorsMade;
                    return std::make_shared<ConnectionDoctor>(dependencies());
                  },
              .makeReport =
                  [this](const ConnectionDoctor& doctor) {
                    return std::make_unique<DoctorDebugReport>(DoctorDebugReport::Dependencies{
                        .doctor = doctor, .serviceOrigin = origin, .appVersion = "1.0 (1)", .osVersion = "Linux"});
                  },
              .lastHookInstallError = [] { return std::optional<std::string>("Codex: settings are read-only"); },
              .clipboard = clipboard},
          [this] { ++closes; },
          [this](WindowAction action, diagnostics::WindowAnalytics::Extras extras) {
            std::string result;
            if (extras.contains(WindowActionKey::result))
              result = std::any_cast<std::string>(extras.at(WindowActionKey::result));
            clicks.emplace_back(action, result);
          });
    }
    return *view_;
  }

  // Shows the modal and waits for its first run.
  void open() {
    view().shown();
    settle();
  }

  // Lets what was just started begin, then runs the loop until nothing is under way.
  void settle() {
    loop.runPending();
    ASSERT_TRUE(testing::driveUntil(loop, [this] {
      const auto model = view().model();
      return model.phase != Phase::running && !model.isRepairing && !model.isSendingReport;
    }));
  }

  ui::LayoutTree lay() {
    return ui::layout(dashboard::windowModalLayer(view().view()), {700, 1200}, measurer, {}, &states);
  }
  void tap(const std::string& label) {
    const auto tree = lay();
    const auto* button = tree.find(ui::query::button(label));
    ASSERT_TRUE(button) << label;
    button->tap();
  }

  void writePortFile() {
    std::filesystem::create_directories(paths.tovixHome());
    std::ofstream(paths.tovixHome() / "port") << "45832";
  }

  std::vector<std::string> reportRequests() const {
    std::vector<std::string> sent;
    for (const auto& request : http.requests)
      if (request.url == kReportsUrl) sent.push_back(request.body);
    return sent;
  }

  std::optional<std::string> origin = "https://reports.example";
  ui::testing::InMemoryClipboard clipboard;
  std::vector<std::pair<WindowAction, std::string>> clicks;
  int doctorsMade = 0;
  int closes = 0;
  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
  std::unique_ptr<ConnectionDoctorView> view_;
};

TEST_F(ConnectionDoctorViewTest, EachShowingRunsANewDoctorAndNothingIsSentUnasked) {
  EXPECT_EQ(view().model().phase, Phase::running) << "before the doctor exists";
  view().shown();
  EXPECT_EQ(view().model().phase, Phase::running) << "before its run has begun";
  settle();
  const auto model = view().model();
  ASSERT_EQ(model.phase, Phase::results);
  EXPECT_EQ(model.checks.front().id, "binary_installed");
  EXPECT_TRUE(model.hasIssues()) << "no port file";

  view().hidden();
  EXPECT_EQ(view().model().phase, Phase::running);
  open();
  EXPECT_EQ(doctorsMade, 2);
  EXPECT_TRUE(reportRequests().empty());
  EXPECT_TRUE(clicks.empty()) << "opening and its run record nothing";
  tap("Close");
  EXPECT_EQ(closes, 1);
}

TEST_F(ConnectionDoctorViewTest, RepairIsRecordedWithItsOutcomeOnceItHasFinished) {
  const struct {
    const char* outcome;
    bool portFileBeforeRepair;
    bool hookProgramFails;
  } cases[] = {
      {"fixed", true, false},
      {"still_failing", false, false},
      {"error", true, true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(paths.tovixHome() / "port");
    installers.ensureHookProgram = [fails = c.hookProgramFails] {
      if (fails) throw std::runtime_error("not shipped");
    };
    view_.reset();
    clicks.clear();
    open();
    if (c.portFileBeforeRepair) writePortFile();
    tap("Repair All");
    EXPECT_TRUE(clicks.empty()) << c.outcome << ": not before the repair ends";
    settle();
    EXPECT_EQ(clicks, (std::vector<std::pair<WindowAction, std::string>>{{WindowAction::doctorRepair, c.outcome}}));
    EXPECT_EQ(view().model().repairError.has_value(), c.hookProgramFails) << c.outcome;
  }
}

TEST_F(ConnectionDoctorViewTest, ReviewedReportIsSentAsShownAndItsCodeCopied) {
  open();
  tap("Review report...");
  const auto reviewed = view().model().reviewedReport;
  ASSERT_TRUE(reviewed);
  EXPECT_NE(reviewed->find("Codex: settings are read-only"), std::string::npos) << "the last install error";
  EXPECT_TRUE(lay().find(ui::query::text(*reviewed)));
  EXPECT_TRUE(reportRequests().empty()) << "reviewing sends nothing";

  tap("Send");
  settle();
  const auto sent = reportRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(DoctorDebugReport::text(nlohmann::json::parse(sent.front())), *reviewed);
  EXPECT_EQ(view().model().reportCode, "AB12CD");
  EXPECT_FALSE(view().model().reviewedReport);

  clipboard.setText("something else");
  tap("Copy the report code");
  EXPECT_EQ(clipboard.text(), "AB12CD");
  EXPECT_EQ(clicks.back().first, WindowAction::copyDoctorCode);

  tap("Re-run");
  EXPECT_EQ(clicks.back().first, WindowAction::doctorRerun) << "recorded at once";
  settle();
  EXPECT_FALSE(view().model().reportCode) << "a new run forgets the old report";
}

TEST_F(ConnectionDoctorViewTest, WithoutAnAddressTheReportIsCopiedButNeverSent) {
  origin.reset();
  open();
  tap("Review report...");
  EXPECT_FALSE(view().model().canSendReport);
  tap("Copy");
  EXPECT_EQ(clipboard.text(), view().model().reviewedReport);
  view().actions().sendReport();
  settle();
  EXPECT_TRUE(reportRequests().empty());
  EXPECT_FALSE(view().model().reportCode);
}

TEST_F(ConnectionDoctorViewTest, ASecondSendWhileOneIsInFlightStartsNothingAndAFailureCanBeRetried) {
  GatedHttpClient gated(http);
  httpClient = &gated;
  http.status = 503;
  open();
  tap("Review report...");
  view().actions().sendReport();
  ASSERT_TRUE(testing::driveUntil(loop, [this] { return view().model().isSendingReport; }));
  view().actions().sendReport();
  loop.runPending();
  gated.open();
  settle();
  EXPECT_EQ(reportRequests().size(), 1u);
  EXPECT_TRUE(view().model().reportError);
  EXPECT_TRUE(lay().find(ui::query::text("Couldn't send that. Check your connection?")));

  http.status = 200;
  tap("Send");
  settle();
  EXPECT_EQ(reportRequests().size(), 2u);
  EXPECT_EQ(view().model().reportCode, "AB12CD");
  EXPECT_FALSE(view().model().reportError);
}

}  // namespace
}  // namespace tovix::doctor
