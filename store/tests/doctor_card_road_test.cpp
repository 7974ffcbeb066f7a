#include <algorithm>
#include <string>
#include <vector>

#include "store/connection_doctor_view_services.h"
#include "store/tests/app_road_fixture.h"
#include "doctor/testing/doctor_fakes.h"
#include "dashboard/doctor_view/connection_doctor_view.h"

namespace tovix::store {
namespace {

using Phase = doctor::ConnectionDoctorCardModel::Phase;

// The doctor's card over the running program, as the settings page shows it.
class DoctorCardRoad : public AppRoadFixture {
 protected:
  doctor::ConnectionDoctorView card{
      connectionDoctorViewServices(*runtime, loop, standIns.clipboard), [] {},
      [this](diagnostics::WindowAction action, const auto&) { clicks.push_back(action); }};
  std::vector<diagnostics::WindowAction> clicks;
};

TEST_F(DoctorCardRoad, ShowingRunsTheChecksAndNothingLeavesUntilTheUserSends) {
  card.shown();
  ASSERT_TRUE(doctor::testing::driveUntil(loop, [&] { return card.model().phase == Phase::results; }));
  const auto model = card.model();
  const auto server = std::find_if(model.checks.begin(), model.checks.end(),
                                   [](const agents::HookCheck& check) { return check.id == "server_running"; });
  ASSERT_NE(server, model.checks.end());
  EXPECT_EQ(server->status, agents::HookCheck::Status::ok);

  card.actions().reviewReport();
  const auto reviewed = card.model().reviewedReport;
  ASSERT_TRUE(reviewed);
  EXPECT_NE(reviewed->find("\"app_version\""), std::string::npos);
  EXPECT_FALSE(card.model().canSendReport) << "no web service address is set";
  card.actions().copyReport();
  EXPECT_EQ(standIns.clipboard.text(), *reviewed);
  for (const auto& request : standIns.http.requests)
    EXPECT_EQ(request.url.find(doctor::DoctorDebugReport::kServicePath), std::string::npos) << request.url;
}

}  // namespace
}  // namespace tovix::store
